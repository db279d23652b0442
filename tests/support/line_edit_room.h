#pragma once

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace orvel::test {

// The width a line edit leaves for its text: its contents less its text
// margins and the two pixels QLineEdit keeps clear on either side. A text no
// wider shows whole; a wider one scrolls and is cut at an edge.
inline int TextRoom(const QLineEdit& field) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    const QRect contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    const QMargins margins = field.textMargins();
    constexpr int kLineEditSideMargin = 2;
    return contents.width() - margins.left() - margins.right() - 2 * kLineEditSideMargin;
}

// Whether text shows whole in the field's font.
inline bool ShowsWhole(const QLineEdit& field, const QString& text) {
    return field.fontMetrics().horizontalAdvance(text) <= TextRoom(field);
}

} // namespace orvel::test
