#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

namespace orvel {

// An amount of cents as "%11.2lf" (credits print with their minus sign).
QString LedgerAmountText(std::int64_t cents);

// One cell as a ledger view keeps it: nothing, one of the view's texts (by
// its index in the view's text table), or an amount of cents that reads as
// LedgerAmountText. A long ledger keeps a million rows: a cell is one word,
// and an amount becomes text only when it is read.
class LedgerCell {
public:
    LedgerCell() = default;
    static LedgerCell Text(std::size_t index) { return LedgerCell(kText, static_cast<std::int64_t>(index)); }
    static LedgerCell Amount(std::int64_t cents) { return LedgerCell(kAmount, cents); }

    // The cell's text given the view's text table.
    QString Read(const std::vector<QString>& texts) const;

private:
    static constexpr std::uint64_t kEmpty = 0;
    static constexpr std::uint64_t kText = 1;
    static constexpr std::uint64_t kAmount = 2;
    LedgerCell(std::uint64_t kind, std::int64_t value) : word_((static_cast<std::uint64_t>(value) << 2) | kind) {}
    std::uint64_t word_ = kEmpty; // kind in the low 2 bits, the value above
};

// The rows under one group heading, each of the same number of cells. A row
// reads as its cells' texts; rows of texts are kept as cells of the text
// table, so both ways of adding read the same.
class LedgerRowList {
public:
    LedgerRowList(std::size_t width, std::shared_ptr<std::vector<QString>> texts);

    void Add(std::initializer_list<LedgerCell> cells);
    // Cells past the width are dropped, missing cells are empty.
    void Add(const std::vector<QString>& cells);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::vector<QString> operator[](std::size_t row) const;
    std::vector<QString> front() const { return (*this)[0]; }
    std::vector<QString> back() const { return (*this)[count_ - 1]; }

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::vector<QString>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::vector<QString>;

        const_iterator() = default;
        const_iterator(const LedgerRowList* rows, std::size_t at) : rows_(rows), at_(at) {}
        std::vector<QString> operator*() const { return (*rows_)[at_]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++at_;
            return was;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        const LedgerRowList* rows_ = nullptr;
        std::size_t at_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

private:
    std::size_t width_ = 0;
    std::size_t count_ = 0;
    std::vector<LedgerCell> cells_; // row by row, width_ each
    std::shared_ptr<std::vector<QString>> texts_;
};

} // namespace orvel
