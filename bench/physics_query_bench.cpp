// Tiny-sphere probes among 300 tiles, as the cube and the pushable blocks look for tiles.
// Each iteration runs 10,000 queries; the "time_per_query" counter gives the time of one.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"

namespace {

constexpr int kQueries = 10000;
constexpr int kSide = 20;  // 20 x 15 tiles
constexpr int kRows = 15;

struct Board {
    marbo::Engine engine;
    std::vector<marbo::Vec3> probes;

    explicit Board(bool underParent) {
        marbo::Log::SetQuiet(true);
        marbo::InstallPhysics(engine);
        marbo::GameObject* parent = underParent ? marbo::GameObject::Create("Board") : nullptr;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kSide; ++c) {
                marbo::GameObject* tile = marbo::GameObject::Create("Tile");
                tile->layer = 8;
                tile->transform().localPosition = {
                    static_cast<float>(c), 0.3f * static_cast<float>((r + c) % 3), static_cast<float>(r)};
                tile->transform().localScale = {1, 0.4f, 1};
                tile->AddComponent<marbo::BoxCollider>();
                if (parent) tile->transform().SetParent(&parent->transform(), true);
            }
        engine.Frame(1.f / 60);
        engine.Frame(1.f / 60);
        // Probes at tile centres, on top faces, between tiles and off the board, in a fixed scatter.
        uint32_t s = 12345u;
        for (int i = 0; i < kQueries; ++i) {
            s = s * 1664525u + 1013904223u;
            const float x = static_cast<float>(s % 2400u) / 100.f - 2.f;
            s = s * 1664525u + 1013904223u;
            const float z = static_cast<float>(s % 1900u) / 100.f - 2.f;
            probes.push_back({x, 0.2f + 0.3f * static_cast<float>(i % 3), z});
        }
    }
};

// Seconds per query (shown with an SI prefix, "u" for microseconds): the run's time over iterations x
// queries.
void ReportPerQuery(benchmark::State& state) {
    state.counters["time_per_query"] = benchmark::Counter(
        kQueries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RunQueries(benchmark::State& state, bool autoSync, bool underParent) {
    Board board(underParent);
    marbo::Physics::SetAutoSyncTransforms(autoSync);
    std::vector<marbo::Collider*> hits;
    int64_t found = 0;
    for (auto _ : state) {
        for (const marbo::Vec3& p : board.probes)
            found += marbo::Physics::OverlapSphereNonAlloc(p, 0.01f, hits, 1 << 8);
        benchmark::DoNotOptimize(found);
    }
    ReportPerQuery(state);
    state.counters["hit_ratio"] =
        static_cast<double>(found) / (static_cast<double>(state.iterations()) * kQueries);
}

// The default: every query first checks all 300 tiles against their transforms.
void BM_TinySphereQuery_AutoSync(benchmark::State& state) {
    RunQueries(state, true, false);
}
// The query alone, with bodies synced only by physics steps.
void BM_TinySphereQuery_NoSync(benchmark::State& state) {
    RunQueries(state, false, false);
}
// Tiles under one board object, as the board generator lays them out.
void BM_TinySphereQuery_AutoSync_UnderParent(benchmark::State& state) {
    RunQueries(state, true, true);
}

void BM_TinySphereQuery_Allocating(benchmark::State& state) {
    Board board(false);
    marbo::Physics::SetAutoSyncTransforms(false);
    size_t found = 0;
    for (auto _ : state) {
        for (const marbo::Vec3& p : board.probes)
            found += marbo::Physics::OverlapSphere(p, 0.01f, 1 << 8).size();
        benchmark::DoNotOptimize(found);
    }
    ReportPerQuery(state);
}

}  // namespace

BENCHMARK(BM_TinySphereQuery_AutoSync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinySphereQuery_NoSync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinySphereQuery_AutoSync_UnderParent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TinySphereQuery_Allocating)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
