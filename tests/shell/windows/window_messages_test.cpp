/*
 * Pins down the message numbers, the two ways of delivering a message and the table that ties
 * window ids to class names. A posted message waits in Qt's queue, while a sent one runs the
 * receiver's event() at once and hands back the result left in the event. Ids and class names
 * translate both ways, and a separate check limits which numbers are slots.
 */
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace orvel {
namespace {

// The numbers are stored in no file, but senders and receivers must agree on
// them: 0x8000 plus the message's fixed offset.
TEST(WindowMessages, NumbersAreTheApplicationBasePlusOffset) {
    struct Case {
        int message;
        int number;
    };
    // For example, UM_CHILDCLOSED is 0x8000 + 100 = 32768 + 100 = 32868.
    const Case cases[] = {
        {UM_CHILDCLOSED, 32868},    {UM_SAVERECORD, 32869},    {UM_AFTERCREATE, 32870},  {UM_PICKACCEPTED, 32872},
        {UM_ROWCHANGED, 32874},     {UM_PRODUCTLOOKUP, 32878}, {UM_NEXTRECORD, 32879},   {UM_PRIORRECORD, 32880},
        {UM_PRODUCTPICKED, 32881},  {UM_COMMAND, 32882},       {UM_GRIDDBLCLICK, 32885}, {UMC_DROPPICKEDROW, 32883},
        {UMC_DELETELASTROW, 32884},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, c.number);
    // The last two numbers belong to the UMC_ constants above: they have values, yet do not count
    // as window messages. The others are gaps in the numbering.
    for (int unassigned : {32871, 32873, 32875, 32876, 32877, 32883, 32884})
        EXPECT_FALSE(IsWindowMessage(unassigned)) << unassigned;
    // Reserved: Qt never hands these numbers to another event type.
    EXPECT_NE(QEvent::registerEventType(UM_SAVERECORD), UM_SAVERECORD);
}

// Records the messages it receives and answers sent ones with a set value.
class Receiver : public QObject {
public:
    struct Seen {
        int message, wParam, lParam;
    };
    // Holds copies of the values, because Qt deletes a posted event once it is delivered.
    std::vector<Seen> seen;
    int answer = 0;

protected:
    bool event(QEvent* event) override {
        if (WindowMessageEvent* message = AsWindowMessage(event)) {
            seen.push_back({message->message(), message->wParam, message->lParam});
            // SendWindowMessage returns this value to its caller.
            message->result = answer;
            return true;
        }
        // Everything that is not a window message still needs QObject's own handling.
        return QObject::event(event);
    }
};

TEST(WindowMessages, PostedRunsAfterTheCurrentHandlerSentAnswersAtOnce) {
    Receiver receiver;
    PostWindowMessage(&receiver, UM_CHILDCLOSED, ListWindowId::TUIL3Asiakas, 0);
    EXPECT_TRUE(receiver.seen.empty());
    // Delivers what is queued for this receiver without running an event loop.
    QCoreApplication::sendPostedEvents(&receiver);
    ASSERT_EQ(receiver.seen.size(), 1u);
    EXPECT_EQ(receiver.seen[0].message, UM_CHILDCLOSED);
    EXPECT_EQ(receiver.seen[0].wParam, 37);

    // A nonzero answer, so it cannot be mistaken for the zero that an unhandled message gives.
    receiver.answer = 7;
    EXPECT_EQ(SendWindowMessage(&receiver, UM_PRODUCTLOOKUP, kProductLookupMultiPick, 5), 7);
    ASSERT_EQ(receiver.seen.size(), 2u);
    EXPECT_EQ(receiver.seen[1].wParam, 213);
    EXPECT_EQ(receiver.seen[1].lParam, 5);
}

TEST(WindowMessages, NoTargetOrNoHandlerAnswersZero) {
    EXPECT_EQ(SendWindowMessage(nullptr, UM_SAVERECORD), 0);
    PostWindowMessage(nullptr, UM_CHILDCLOSED, 1); // dropped, no crash
    // A plain QObject has no handler to set a result, so the answer stays zero.
    QObject plain;
    EXPECT_EQ(SendWindowMessage(&plain, UM_NEXTRECORD), 0);
    QEvent other(QEvent::User);
    EXPECT_EQ(AsWindowMessage(&other), nullptr);
}

TEST(WindowIds, TableIsConsistent) {
    const auto table = WindowIdTable();
    EXPECT_EQ(table.size(), 132u);
    std::set<QString> names;
    // Starting from 0 also forces the first id to be positive, which keeps 0 free as WindowIdOf's
    // answer for an unknown name.
    int previous = 0;
    for (const WindowIdEntry& entry : table) {
        EXPECT_GT(entry.id, previous) << entry.className; // ascending, so unique
        previous = entry.id;
        EXPECT_NE(entry.id, kDocumentWindowClosedId);
        // insert() reports false in second for a name already present, so a repeated class name
        // fails here.
        EXPECT_TRUE(names.insert(QString::fromLatin1(entry.className)).second) << entry.className;
        EXPECT_EQ(WindowIdOf(QString::fromLatin1(entry.className)), entry.id);
        EXPECT_EQ(WindowClassName(entry.id), QString::fromLatin1(entry.className));
    }
}

TEST(WindowIds, KnownIdsAndSlots) {
    struct Case {
        int id;
        const char* name;
    };
    const Case cases[] = {{1, "TUIL4Kayttaja"},  {9, "TEPxMyyntilaLA"},      {27, "TLPxTuotteet"},
                          {37, "TUIL3Asiakas"},  {117, "TUIR3Tilauspainot"}, {205, "TUIM3Asiakas"},
                          {223, "TLPxTilalist"}, {245, "TUIH3Myyntilahaku"}};
    for (const Case& c : cases)
        EXPECT_EQ(WindowClassName(c.id), QString::fromLatin1(c.name)) << c.id;
    EXPECT_EQ(ListWindowId::TUIL3Asiakas, 37);
    // 15 and 200 have no table entry, and such ids give an empty name.
    EXPECT_TRUE(WindowClassName(15).isEmpty());
    EXPECT_TRUE(WindowClassName(200).isEmpty());
    EXPECT_EQ(WindowIdOf(u"TUIL3Nothing"), 0);

    // Slots are the numbers 0 to 129, both ends included; 0 is a slot although no window id in the
    // table is 0.
    EXPECT_TRUE(IsWindowSlot(0));
    EXPECT_TRUE(IsWindowSlot(129));
    EXPECT_FALSE(IsWindowSlot(130));
    EXPECT_FALSE(IsWindowSlot(-1));
    EXPECT_FALSE(IsWindowSlot(kDocumentWindowClosedId));
}

} // namespace
} // namespace orvel
