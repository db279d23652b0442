#pragma once

#include "data/products/stocktaking.h"
#include "list_print/list_grid.h"

#include <QString>

#include <memory>

class QTableWidget;
class QWidget;

namespace orvel {

class TVEK3Slider;

// The progress window of a stock run; "Peruuta" cancels it.
class SliderRunProgress : public StockRunProgress {
public:
    explicit SliderRunProgress(QWidget* owner);
    ~SliderRunProgress() override;
    void StartGroup(const QString& caption) override;
    void Advance(int done, int count) override;
    bool Cancelled() override;

private:
    std::unique_ptr<TVEK3Slider> slider_;
};

// Widths of the number and name columns for the product number length of the
// settings: numberAt24 and twice that at the standard length 24, otherwise the
// number column in proportion (at least 88 pixels) and the name the rest.
struct NumberNameWidths {
    int number = 0;
    int name = 0;
};
NumberNameWidths ProductColumnWidths(int numberAt24);

// A column of a list that is printed and exported.
ListColumn TextColumn(const QString& caption, const QString& field, int width);
ListColumn AmountColumn(const QString& caption, const QString& field, int width);

// Shows the rows of a list in a read-only grid, the current row kept where
// it can be.
void ShowListInGrid(QTableWidget* grid, const MemoryList& list);
QTableWidget* MakeListGrid(QWidget* parent);
// Pixels a column needs to show its whole caption.
int HeaderWidth(const QWidget* grid, const QString& caption);

// The path of an export into the work directory: part (taken from data) made
// safe as a file name and joined inside the directory; empty when it would
// lie outside.
QString WorkDirectoryFile(const QString& prefix, const QString& part, const QString& extension);

} // namespace orvel
