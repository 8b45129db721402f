#pragma once
// The values of a query model's rows, held in blocks that are filled once and never move. The
// first blocks of a result come from the heap; the further blocks of a large result are carved from
// 2 MB-aligned mappings the kernel may back with huge pages, because faulting hundreds of megabytes
// in by 4 KB pages costs more than filling them (a picker list of 225,000 rows holds ~190 MB of
// values). When the blocks are cleared, up to 128 MB of those mappings are kept for the next large
// result (as the heap keeps up to 128 MB free), the rest goes back to the system.

#include <QVariant>
#include <cstddef>
#include <vector>

class ValueBlocks {
public:
    ValueBlocks() = default;
    ValueBlocks(ValueBlocks&& other) noexcept;
    ValueBlocks& operator=(ValueBlocks&& other) noexcept;
    ValueBlocks(const ValueBlocks&) = delete;
    ValueBlocks& operator=(const ValueBlocks&) = delete;
    ~ValueBlocks() { clear(); }

    // A new block of `values` null values, returning its first.
    QVariant* add(size_t values);
    // Destroys the last block (a block begun for a row that never came).
    void dropLast();
    void clear();
    QVariant* operator[](size_t i) const { return m_blocks[i].at; }

private:
    struct Mapping {
        char* base = nullptr;
        size_t bytes = 0;
        size_t used = 0;
    };
    QVariant* carve(size_t bytes);

    struct Block {
        QVariant* at;
        size_t values;
        bool heap;  // from the heap, else from a mapping
    };
    static void destroy(const Block& b);

    std::vector<Block> m_blocks;
    std::vector<Mapping> m_maps;
};
