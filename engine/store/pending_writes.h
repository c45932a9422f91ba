#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace marbo {

/// Changes to a store that could not be committed yet (another process held the database's write lock),
/// kept in memory in the order made until they can be: at most one per key, the latest.
class PendingWrites {
  public:
    /// A kept change: an integer, a string, or the key's removal.
    struct Removed {};
    using Value = std::variant<Removed, int, std::string>;
    struct Write {
        std::string key;
        Value value;
    };

    /// Keeps `value` for `key`, replacing an older kept change of the key.
    void Put(std::string_view key, Value value);
    /// The kept change of `key`, or nullptr when there is none.
    const Value* Find(std::string_view key) const;
    const std::vector<Write>& writes() const { return m_writes; }
    bool empty() const { return m_writes.empty(); }
    size_t size() const { return m_writes.size(); }
    void Clear() { m_writes.clear(); }

  private:
    std::vector<Write> m_writes;
};

}  // namespace marbo
