/*
 * Keeps the rows of a ledger group compactly and turns them back into text on demand. Adding a row
 * appends a fixed number of one-word cells to a flat array; a text cell holds an index into a
 * table shared through a pointer, an amount cell holds the cents themselves. Reading a row unpacks
 * its cells one by one and formats the amounts at that moment.
 */
#include "finance/ledger_rows.h"

#include <utility>

namespace orvel {

QString LedgerAmountText(std::int64_t cents) {
    // "%11.2lf" of cents / 100, written digit by digit: a long ledger prints
    // two amounts a row. Whole cents never print "-0.00".
    char text[32];
    char* end = text + sizeof text;
    char* at = end;
    // The sign is dropped in unsigned arithmetic, so that even the lowest 64-bit value, which has
    // no positive counterpart, is negated without overflow.
    std::uint64_t rest = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
    *--at = '.';
    // Runs at least once, so 5 cents become 0.05 with a digit before the point. Padding then fills
    // up to 11 characters; a longer amount keeps all its digits.
    do {
        *--at = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (cents < 0)
        *--at = '-';
    constexpr int kWidth = 11;
    while (end - at < kWidth)
        *--at = ' ';
    return QString::fromLatin1(at, static_cast<qsizetype>(end - at));
}

QString LedgerCell::Read(const std::vector<QString>& texts) const {
    // The value is read back with an arithmetic shift, keeping its sign.
    const std::int64_t value = static_cast<std::int64_t>(word_) >> 2;
    // Amount(-5) is stored as -20 with kind 2 set, that is -18; shifting right by 2 gives -5
    // again.
    switch (word_ & 3U) {
    case kText:
        return texts[static_cast<std::size_t>(value)];
    case kAmount:
        return LedgerAmountText(value);
    default:
        return {};
    }
}

LedgerRowList::LedgerRowList(std::size_t width, std::shared_ptr<std::vector<QString>> texts)
    : width_(width), texts_(std::move(texts)) {}

void LedgerRowList::Add(std::initializer_list<LedgerCell> cells) {
    std::size_t added = 0;
    for (const LedgerCell& cell : cells) {
        if (added++ < width_)
            cells_.push_back(cell);
    }
    for (; added < width_; ++added)
        cells_.emplace_back();
    // Rows are counted apart from the cells, because a list of width 0 has rows but no cells to
    // count them by.
    ++count_;
}

void LedgerRowList::Add(const std::vector<QString>& cells) {
    for (std::size_t i = 0; i < width_; ++i) {
        if (i < cells.size() && !cells[i].isEmpty()) {
            // The index is taken before the text is appended: the table's size now is the position
            // the text is about to get.
            cells_.push_back(LedgerCell::Text(texts_->size()));
            texts_->push_back(cells[i]);
        } else {
            cells_.emplace_back();
        }
    }
    ++count_;
}

std::vector<QString> LedgerRowList::operator[](std::size_t row) const {
    std::vector<QString> texts;
    texts.reserve(width_);
    // With a width of 4, row 2 occupies cells 8 to 11. This holds because both ways of adding
    // append exactly width_ cells.
    for (std::size_t i = 0; i < width_; ++i)
        texts.push_back(cells_[row * width_ + i].Read(*texts_));
    return texts;
}

} // namespace orvel
