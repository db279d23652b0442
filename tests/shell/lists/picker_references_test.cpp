#include "shell/lists/picker_references.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace orvel {
namespace {

void RunDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One picker per pick code: a new picker of a code releases the earlier one,
// and a released picker is hidden at once but deleted only after the current
// event, since it may be the sender of the message being handled.
TEST(PickerReferences, OnePickerPerCodeDeletedAfterTheCurrentEvent) {
    PickerReferences pickers;
    QPointer<QWidget> vat = new QWidget;
    QPointer<QWidget> staff = new QWidget;
    vat->show();
    pickers.Keep(6, vat);
    pickers.Keep(41, staff);
    pickers.Keep(6, vat); // the same picker again stays
    RunDeferredDeletes();
    ASSERT_FALSE(vat.isNull());
    EXPECT_EQ(pickers.Get(6), vat.data());
    EXPECT_EQ(pickers.Get(41), staff.data());
    EXPECT_EQ(pickers.Get(8), nullptr);

    QPointer<QWidget> second = new QWidget;
    pickers.Keep(6, second);
    EXPECT_EQ(pickers.Get(6), second.data());
    ASSERT_FALSE(vat.isNull());
    EXPECT_FALSE(vat->isVisible());
    RunDeferredDeletes();
    EXPECT_TRUE(vat.isNull());

    pickers.Release(6);
    EXPECT_EQ(pickers.Get(6), nullptr);
    EXPECT_FALSE(second.isNull());
    RunDeferredDeletes();
    EXPECT_TRUE(second.isNull());
    pickers.Release(6); // nothing left: no harm

    // A picker deleted elsewhere is simply gone.
    delete staff.data();
    EXPECT_EQ(pickers.Get(41), nullptr);
    pickers.Release(41);

    QPointer<QWidget> a = new QWidget;
    QPointer<QWidget> b = new QWidget;
    pickers.Keep(3, a);
    pickers.Keep(4, b);
    pickers.ReleaseAll();
    RunDeferredDeletes();
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_EQ(pickers.Get(3), nullptr);
}

} // namespace
} // namespace orvel
