/*
 * Checks what a caller can rely on when reading, writing and deleting ints and strings by key. The
 * parameterised cases run once on a file store and once on an in-memory store, each starting from
 * a new store built in SetUp. The plain tests at the end cover what depends on the kind of store:
 * values and types surviving a reopen, two stores sharing one file, and memory stores that share
 * nothing.
 */
#include "engine/store/key_value_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/unit/store/temp_dir.h"

namespace marbo {
namespace {

using namespace std::string_literals;

// Keys that break careless handling of length, encoding or quoting: an empty one, non-ASCII text,
// quotes and SQL, and one of 5000 bytes. The s suffix on the key with a NUL keeps its full length;
// built from a plain literal, the string would end at "nul".
const std::vector<std::string>& AwkwardKeys() {
    static const std::vector<std::string> keys = {
        "Diamond",
        "",
        "language",
        "lvl12IsGetThirdStar",
        "ключ",
        "日本語のキー",
        "\xF0\x9F\x8E\xB2 dice",
        "with space and\ttab",
        "quote' \"double\"",
        "x'); DROP TABLE kv; --",
        "nul\0inside"s,
        std::string(5000, 'k'),
    };
    return keys;
}

/// The file store and the in-memory store must behave alike; every case runs on both.
class KeyValueStoreSemantics : public ::testing::TestWithParam<bool> {
  protected:
    // A fatal failure here makes the framework skip the test body, so the cases can use m_store
    // without checking it.
    void SetUp() override {
        KeyValueStore::OpenResult opened =
            GetParam() ? KeyValueStore::Open(m_dir.Path()) : KeyValueStore::OpenInMemory();
        ASSERT_TRUE(opened) << opened.error;
        m_store = std::move(opened.store);
    }

    // Declared before m_store on purpose of order: members are destroyed in reverse, so the store
    // is closed before the directory object goes away.
    testing::TempDir m_dir;
    std::unique_ptr<KeyValueStore> m_store;
};

TEST_P(KeyValueStoreSemantics, IntsRoundTripUnderAwkwardKeys) {
    // The default of 42 used below is not in this list, so a lost or mistyped value cannot pass as
    // a correct read.
    const int values[] = {0, 1, -1, INT_MIN, INT_MAX, 2147483646, -2147483647};
    for (const std::string& key : AwkwardKeys()) {
        for (int value : values) {
            ASSERT_TRUE(m_store->SetInt(key, value));
            EXPECT_EQ(m_store->GetInt(key, 42), value) << "key '" << key << "'";
        }
        EXPECT_TRUE(m_store->HasKey(key));
    }
}

TEST_P(KeyValueStoreSemantics, StringsRoundTripUnderAwkwardKeys) {
    // The empty string must read back as itself and not as "default", which shows that a stored
    // empty value differs from an absent key. The last value is 1 MiB long (1 << 20 bytes).
    const std::string values[] = {"",
                                  "PlayerDefault",
                                  "null",
                                  "سلام دنیا",
                                  "bytes\0after nul"s,
                                  "{\"json\": [1, 2]}",
                                  std::string(1 << 20, 'v')};
    for (const std::string& key : AwkwardKeys()) {
        for (const std::string& value : values) {
            ASSERT_TRUE(m_store->SetString(key, value));
            EXPECT_EQ(m_store->GetString(key, "default"), value) << "key '" << key << "'";
        }
    }
}

TEST_P(KeyValueStoreSemantics, KeysAreExactAndCaseSensitive) {
    ASSERT_TRUE(m_store->SetInt("Diamond", 5));
    ASSERT_TRUE(m_store->SetInt("diamond", 7));
    EXPECT_EQ(m_store->GetInt("Diamond"), 5);
    EXPECT_EQ(m_store->GetInt("diamond"), 7);
    // Each of these differs from "Diamond" by case, one space or one letter, so trimming, case
    // folding or prefix matching would make a check fail.
    for (const char* near : {"DIAMOND", "Diamond ", " Diamond", "Diamon", "Diamonds"}) {
        EXPECT_FALSE(m_store->HasKey(near)) << near;
        EXPECT_EQ(m_store->GetInt(near, -3), -3) << near;
    }
    // If keys were cut at the NUL, both writes would land on "nul": the first would read back as
    // "second" and HasKey("nul") would be true.
    ASSERT_TRUE(m_store->SetString("nul\0a"s, "first"));
    ASSERT_TRUE(m_store->SetString("nul\0b"s, "second"));
    EXPECT_EQ(m_store->GetString("nul\0a"s), "first");
    EXPECT_FALSE(m_store->HasKey("nul"));
}

TEST_P(KeyValueStoreSemantics, AbsentKeysReadTheCallersDefault) {
    EXPECT_FALSE(m_store->HasKey("IsFirstRunOfGame"));
    // Without a second argument the defaults are 0 for ints and the empty string for text.
    EXPECT_EQ(m_store->GetInt("IsFirstRunOfGame"), 0);
    EXPECT_EQ(m_store->GetInt("IsFirstRunOfGame", 1), 1);
    EXPECT_EQ(m_store->GetString("PlayerSN"), "");
    EXPECT_EQ(m_store->GetString("PlayerSN", "PlayerDefault"), "PlayerDefault");
    EXPECT_FALSE(m_store->HasKey("IsFirstRunOfGame")) << "reading must not create the key";
}

TEST_P(KeyValueStoreSemantics, ReadingTheOtherTypeGivesTheDefault) {
    ASSERT_TRUE(m_store->SetInt("count", 5));
    // A key holds one value together with its type. Reading it as the other type converts nothing
    // and gives the default, though HasKey still reports the key.
    EXPECT_EQ(m_store->GetString("count", "none"), "none");
    EXPECT_TRUE(m_store->HasKey("count"));

    // Text that looks like a number stays text.
    ASSERT_TRUE(m_store->SetString("count", "123"));
    EXPECT_EQ(m_store->GetInt("count", -1), -1);
    EXPECT_EQ(m_store->GetString("count"), "123");

    // Writing the other type replaces the old value instead of standing beside it, so the text
    // "123" is gone afterwards.
    ASSERT_TRUE(m_store->SetInt("count", 9));
    EXPECT_EQ(m_store->GetInt("count"), 9);
    EXPECT_EQ(m_store->GetString("count", "none"), "none");
}

TEST_P(KeyValueStoreSemantics, DeleteRemovesEitherTypeAndOnlyThatKey) {
    ASSERT_TRUE(m_store->SetString("username", "cube"));
    ASSERT_TRUE(m_store->SetInt("highscore1", 30));
    // Differs from "username" in case alone, and must outlive the deletion of that key.
    ASSERT_TRUE(m_store->SetInt("Username", 1));
    ASSERT_TRUE(m_store->DeleteKey("username"));
    ASSERT_TRUE(m_store->DeleteKey("highscore1"));
    EXPECT_FALSE(m_store->HasKey("username"));
    EXPECT_EQ(m_store->GetString("username", "none404"), "none404");
    EXPECT_FALSE(m_store->HasKey("highscore1"));
    EXPECT_EQ(m_store->GetInt("Username"), 1);

    // Deleting an absent key counts as success, so callers need no HasKey check first.
    EXPECT_TRUE(m_store->DeleteKey("never-written"));
    ASSERT_TRUE(m_store->SetString("username", "again"));
    EXPECT_EQ(m_store->GetString("username"), "again");
}

// Bool() yields false and true; the lambda turns them into the readable suffixes Memory and File.
INSTANTIATE_TEST_SUITE_P(FileAndMemory, KeyValueStoreSemantics, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "File" : "Memory";
                         });

TEST(KeyValueStore, ValuesAndTheirTypesSurviveReopening) {
    testing::TempDir dir;
    {
        // Neither "nested" nor "data" exists yet: Open has to create both levels.
        KeyValueStore::OpenResult opened = KeyValueStore::Open(dir.Path() / "nested" / "data");
        ASSERT_TRUE(opened) << opened.error;
        KeyValueStore& store = *opened.store;
        // Each value contains its own key, so two keys mixed up on disk would show as a wrong
        // value and not just as a missing one.
        for (const std::string& key : AwkwardKeys()) ASSERT_TRUE(store.SetString(key, "s:" + key));
        ASSERT_TRUE(store.SetInt("highscore1", INT_MAX));
        ASSERT_TRUE(store.SetInt("highscore2", INT_MIN));
        ASSERT_TRUE(store.SetString("gone", "x"));
        ASSERT_TRUE(store.DeleteKey("gone"));
        EXPECT_EQ(store.Path(), dir.Path() / "nested" / "data" / KeyValueStore::kFileName);
    }
    // Capturing around the reopen proves that a sound file is accepted without a single log line.
    Log::BeginCapture();
    KeyValueStore::OpenResult reopened = KeyValueStore::Open(dir.Path() / "nested" / "data");
    Log::EndCapture();
    ASSERT_TRUE(reopened) << reopened.error;
    EXPECT_TRUE(reopened.movedAside.empty());
    EXPECT_TRUE(Log::Captured().empty());
    KeyValueStore& store = *reopened.store;
    for (const std::string& key : AwkwardKeys()) EXPECT_EQ(store.GetString(key), "s:" + key);
    EXPECT_EQ(store.GetInt("highscore1"), INT_MAX);
    EXPECT_EQ(store.GetInt("highscore2"), INT_MIN);
    // The int is still an int after reopening, so a string read falls back to its default.
    EXPECT_EQ(store.GetString("highscore1", "typed"), "typed");
    EXPECT_FALSE(store.HasKey("gone"));
}

TEST(KeyValueStore, TwoStoresOnOneFileSeeEachOthersWrites) {
    testing::TempDir dir;
    // Both stores stay open throughout, so a write or a delete through one must reach the other's
    // next read without a reopen.
    KeyValueStore::OpenResult first = KeyValueStore::Open(dir.Path());
    KeyValueStore::OpenResult second = KeyValueStore::Open(dir.Path());
    ASSERT_TRUE(first) << first.error;
    ASSERT_TRUE(second) << second.error;
    ASSERT_TRUE(first.store->SetInt("Diamond", 12));
    EXPECT_EQ(second.store->GetInt("Diamond"), 12);
    ASSERT_TRUE(second.store->DeleteKey("Diamond"));
    EXPECT_FALSE(first.store->HasKey("Diamond"));
}

TEST(KeyValueStore, InMemoryStoresAreIndependent) {
    KeyValueStore::OpenResult a = KeyValueStore::OpenInMemory();
    KeyValueStore::OpenResult b = KeyValueStore::OpenInMemory();
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a.store->SetInt("Diamond", 3));
    EXPECT_FALSE(b.store->HasKey("Diamond"));
}

}  // namespace
}  // namespace marbo
