#pragma once

namespace marbo {

class KeyValueStore;

/// Groups the writes made to a store while it lives into one transaction: the store reads them back at
/// once, and its file gets all of them or, when the process dies first, none. Batches nest; the outermost
/// commits when it ends. A batch that finds the database locked by another process keeps its writes for a
/// retry, as a single write does, and they are committed together then. The store must outlive the batch.
class WriteBatch {
  public:
    /// A batch on the store PlayerPrefs writes through now.
    WriteBatch();
    explicit WriteBatch(KeyValueStore& store);
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

  private:
    KeyValueStore& m_store;
};

}  // namespace marbo
