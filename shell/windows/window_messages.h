#pragma once

#include <QEvent>

class QObject;

namespace orvel {

// The application messages by which windows talk to their owners. Each is a
// QEvent type numbered 0x8000 (the first number free for applications) plus
// the message's offset; the offsets are fixed, so every window and handler
// agrees on one number per message.
inline constexpr int kAppMessageBase = 0x8000;

enum WindowMessage : int {
    UM_CHILDCLOSED = kAppMessageBase + 100,   // posted (sent by document windows); wParam = window id
    UM_SAVERECORD = kAppMessageBase + 101,    // sent; result 0 = stored
    UM_AFTERCREATE = kAppMessageBase + 102,   // posted to the window itself
    UM_PICKACCEPTED = kAppMessageBase + 104,  // posted; wParam = pick code
    UM_ROWCHANGED = kAppMessageBase + 106,    // posted
    UM_PRODUCTLOOKUP = kAppMessageBase + 110, // sent; wParam 27, 213 or 241
    UM_NEXTRECORD = kAppMessageBase + 111,    // sent; result 0 = the dialog stays
    UM_PRIORRECORD = kAppMessageBase + 112,   // sent; as UM_NEXTRECORD
    UM_PRODUCTPICKED = kAppMessageBase + 113, // posted; wParam 27
    UM_COMMAND = kAppMessageBase + 114,       // posted to itself or sent to the owner; wParam = command code
    UM_GRIDDBLCLICK = kAppMessageBase + 117,  // posted
};

// Command codes carried in wParam of UM_COMMAND. The receiver gives each its
// meaning; several receivers reuse the small numbers.
enum UmCommand : int {
    UMC_DROPPICKEDROW = kAppMessageBase + 115, // product lookup: drop the row just added
    UMC_DELETELASTROW = kAppMessageBase + 116, // document window to itself: delete the last row
    UMC_OWNERACTION = 0,                       // sent by print modules and some edit dialogs to their owner
    UMC_INTERESTREFRESH = 0,                   // interest-invoice list to itself: run "&Päivitä"
    UMC_INTERESTNEXTSTEP = 1,                  // interest-invoice list to itself: next step of its run
    UMC_NEXTOFFERORDER = 95,                   // open-offers list to itself: order the next selected offer
    UMC_ADDORDERLISTROWS = 223,                // order list to its purchase-order window: add the selected rows
};

// wParam of UM_PRODUCTLOOKUP, and the answer that drops the product.
inline constexpr int kProductLookupFilled = 27;
inline constexpr int kProductLookupMultiPick = 213;
inline constexpr int kProductLookupSearchAccepted = 241;
inline constexpr int kProductLookupDropProduct = 2;

// One application message. wParam and lParam carry the message's values; a
// receiver of a sent message writes its answer into result (0 when it does
// not answer).
class WindowMessageEvent final : public QEvent {
public:
    WindowMessageEvent(int message, int wParam = 0, int lParam = 0);

    int message() const { return static_cast<int>(type()); }

    int wParam;
    int lParam;
    int result = 0;
};

// True for the event types above. Registers them with Qt on first use so no
// other code is handed these numbers by QEvent::registerEventType.
bool IsWindowMessage(int type);

// The event as a window message, or nullptr for any other event.
WindowMessageEvent* AsWindowMessage(QEvent* event);

// Queues the message for target; it runs after the current handler has
// finished. A null target drops it.
void PostWindowMessage(QObject* target, int message, int wParam = 0, int lParam = 0);

// Delivers the message to target at once and returns its answer. A null
// target, or one that does not handle the message, answers 0.
int SendWindowMessage(QObject* target, int message, int wParam = 0, int lParam = 0);

} // namespace orvel
