#pragma once

#include "platform/store/cursor.h"
#include "platform/ui/grid_columns.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <vector>

class QObject;

namespace orvel {

class TVEKPXGridval;

// The product-number and product-name columns of the ordering and arrival
// grids: 170 pixels each; for another ProductNumberLength the number column
// is that length / 24 x 170 cut to a whole number, at least 88, and the name
// column 340 less that.
struct ReceivingProductWidths {
    int number = 170;
    int name = 170;
};
ReceivingProductWidths ReceivingProductWidthsOf(int productNumberLength);

// Prints the chosen rows of a multi-select list, in the order chosen, through
// the list print: the grid's columns as shown, title the list's caption, no
// subtitle. The selection stays. sender: the print command (null prints at
// once). Print errors reach the caller.
void PrintChosenRows(TVEKPXGridval& list, QObject* sender);

// The search that both lists offer: "Haetaan tuotenumerolla", "Anna
// tuotenumero", seeded with the typed character; OK with a text goes to the
// first row whose product number begins with it, ignoring case.
void SearchProductNumber(TVEKPXGridval& list);

// Today as a day number.
int ReceivingToday();

} // namespace orvel

namespace orvel {

// After a run removed rows: the list's rows read again and only the rows of
// keep left chosen (the others unchosen), in the list's order.
void KeepChosenRows(TVEKPXGridval& list, const std::vector<store::Bookmark>& keep);

} // namespace orvel
