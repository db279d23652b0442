#pragma once

#include <QMap>
#include <QPointer>
#include <QWidget>

namespace orvel {

// The pickers a window has open, one per pick code. A window keeps a picker
// here when it opens it and releases it from its ChildClosed, which both
// UM_CHILDCLOSED and, after the row was taken, UM_PICKACCEPTED run.
class PickerReferences {
public:
    PickerReferences() = default;
    PickerReferences(const PickerReferences&) = delete;
    PickerReferences& operator=(const PickerReferences&) = delete;

    // Keeps the picker under its code; an earlier picker of that code is released.
    void Keep(int pickCode, QWidget* picker);
    // The open picker of the code, or nullptr.
    QWidget* Get(int pickCode) const;
    // Deletes the picker and forgets it. The deletion waits until the current
    // event has been handled: a picker may have sent the message that led here
    // and still be inside its own handler.
    void Release(int pickCode);
    void ReleaseAll();

private:
    QMap<int, QPointer<QWidget>> pickers_;
};

} // namespace orvel
