/*
 * Starts the server in stages, each of which ends the program with a message if it fails: options,
 * board codes, database, then the port. Requests take one of two ways: GET targets below /lb/ are
 * caught before routing and go to the leaderboard service, and the ad form goes through an
 * ordinary POST route. Both services share the one store. Exit code 2 means a bad command line, 1
 * a failure later on.
 */
#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/devserver/ads_config_service.h"
#include "tools/devserver/devserver_options.h"
#include "tools/devserver/leaderboard_service.h"
#include "tools/devserver/leaderboard_store.h"

using namespace marbo::devserver;

namespace {

constexpr size_t kMaxRequestBody = 64 * 1024;
constexpr const char* kAdsPath = "/cgi-bin/gset_adsdata_2.php";

/// The board codes of the game's settings file ("leaderboard" → "boards" → write and read code).
std::string ReadBoards(const std::string& path, std::vector<BoardCodes>& out) {
    std::ifstream in(path);
    if (!in) return path + ": cannot be read";
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return path + ": not valid JSON";
    const auto lb = j.find("leaderboard");
    // contains must come before the indexing, since [] on a const object requires the key to
    // exist.
    if (lb == j.end() || !lb->is_object() || !lb->contains("boards") || !(*lb)["boards"].is_array())
        return path + ": no leaderboard.boards list";
    // The order of this list sets the board numbers under which rows are stored, so reordering it
    // while keeping a database file attaches old rows to other boards.
    for (const auto& b : (*lb)["boards"]) {
        // A missing code falls back to null, which is not a string, so absent and wrongly typed
        // codes fail the same test. value() throws on anything but an object, hence is_object
        // first.
        if (!b.is_object() || !b.value("privateCode", nlohmann::json()).is_string() ||
            !b.value("publicCode", nlohmann::json()).is_string())
            return path + ": every board needs a privateCode and a publicCode text";
        out.push_back({b["privateCode"].get<std::string>(), b["publicCode"].get<std::string>()});
    }
    return {};
}

void Send(httplib::Response& res, const Answer& a) {
    res.status = a.status;
    res.set_content(a.body, a.contentType.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    Options opts;
    if (std::string e = ParseOptions(argc, argv, opts); !e.empty()) {
        std::fprintf(stderr, "marbo-devserver: %s\n%s", e.c_str(), UsageText());
        return 2;
    }
    if (opts.help) {
        std::printf("%s", UsageText());
        return 0;
    }
    const std::string settings = opts.settings.empty() ? std::string(MARBO_CONTENT_DIR) + "/settings.json" : opts.settings;
    std::vector<BoardCodes> boards;
    if (std::string e = ReadBoards(settings, boards); !e.empty()) {
        std::fprintf(stderr, "marbo-devserver: %s\n", e.c_str());
        return 1;
    }
    // Declared before the services and the server, which hold references to it, and so destroyed
    // after them.
    ServerStore store;
    if (std::string e = store.Open(opts.db); !e.empty()) {
        std::fprintf(stderr, "marbo-devserver: %s: %s\n", opts.db.c_str(), e.c_str());
        return 1;
    }
    LeaderboardService leaderboard(store, boards, opts.fault, opts.faultDelayMs);
    AdsConfigService ads(store);

    httplib::Server server;
    server.set_payload_max_length(kMaxRequestBody);
    // Answers go out at once rather than waiting on the client's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    // The leaderboard reads the raw target: a name's escaped slash must not split the path.
    server.set_pre_routing_handler([&](const httplib::Request& req, httplib::Response& res) {
        // rfind from position 0 matches only at the start, making this a prefix test. Unhandled
        // passes the request on to normal routing, which the POST route needs.
        if (req.method != "GET" || req.target.rfind("/lb/", 0) != 0) return httplib::Server::HandlerResponse::Unhandled;
        Send(res, leaderboard.Handle(req.target.substr(4)));
        return httplib::Server::HandlerResponse::Handled;
    });
    server.Post(kAdsPath, [&](const httplib::Request& req, httplib::Response& res) {
        std::map<std::string, std::string> form;
        // emplace keeps the first value of a repeated field and ignores later ones.
        for (const auto& [k, v] : req.params) form.emplace(k, v);
        Send(res, ads.Handle(form));
    });

    // Binding is separate from listening so that the real port, which port 0 leaves to the system,
    // is known before it is printed.
    const int port = opts.port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", opts.port) ? opts.port : -1);
    if (port <= 0) {
        std::fprintf(stderr, "marbo-devserver: cannot listen on 127.0.0.1:%d\n", opts.port);
        return 1;
    }
    std::printf("marbo-devserver listening on http://127.0.0.1:%d/\n", port);
    // Into a pipe stdout is buffered, and the next call blocks while the server runs, so without
    // the flush a program waiting for this line could wait forever.
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
