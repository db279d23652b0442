#pragma once

#include <QWidget>

#include <functional>

class QTableView;

namespace orvel {

// The totals row under a report's grid: one cell under each column, as wide
// as the column and following the grid's horizontal scrolling, drawn with the
// text that the report gives for the column (empty cells stay empty). The
// cell text aligns as the column's title does.
class ReportGridFooter final : public QWidget {
    Q_OBJECT
public:
    // cellText(column) is asked at every paint; the grid is not owned.
    ReportGridFooter(QTableView* grid, std::function<QString(int column)> cellText, QWidget* parent);

    // The text of a column's cell as it is drawn now.
    QString CellText(int column) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* grid_;
    std::function<QString(int)> cellText_;
};

} // namespace orvel
