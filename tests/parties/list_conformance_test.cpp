#include "parties/picked_row.h"

#include <QFocusEvent>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// A code field is resolved when the user leaves it. Focus going to a picker's
// popup or to another window (the picker itself, a message) keeps the user in
// the field; every other way out leaves it.
TEST(ListConformance, PopupFocusStaysInTheField) {
    const struct {
        QEvent::Type type;
        Qt::FocusReason reason;
        FieldFocus expected;
    } cases[] = {
        {QEvent::FocusIn, Qt::TabFocusReason, FieldFocus::Entered},
        {QEvent::FocusIn, Qt::PopupFocusReason, FieldFocus::Entered},
        {QEvent::FocusOut, Qt::PopupFocusReason, FieldFocus::None},
        {QEvent::FocusOut, Qt::ActiveWindowFocusReason, FieldFocus::None},
        {QEvent::FocusOut, Qt::TabFocusReason, FieldFocus::Left},
        {QEvent::FocusOut, Qt::BacktabFocusReason, FieldFocus::Left},
        {QEvent::FocusOut, Qt::MouseFocusReason, FieldFocus::Left},
        {QEvent::FocusOut, Qt::OtherFocusReason, FieldFocus::Left},
    };
    for (const auto& c : cases) {
        const QFocusEvent event(c.type, c.reason);
        EXPECT_EQ(FieldFocusChange(&event), c.expected) << c.type << " " << c.reason;
    }
    const QEvent other(QEvent::Show);
    EXPECT_EQ(FieldFocusChange(&other), FieldFocus::None);
}

} // namespace
} // namespace orvel
