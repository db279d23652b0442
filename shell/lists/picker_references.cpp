/*
 * Holds open pickers by pick code through guarded pointers, so one that Qt has already destroyed
 * reads as null and is skipped on release.
 */
#include "shell/lists/picker_references.h"

namespace orvel {

void PickerReferences::Keep(int pickCode, QWidget* picker) {
    // Keeping the same picker again must not schedule its deletion.
    if (Get(pickCode) != picker)
        Release(pickCode);
    pickers_.insert(pickCode, picker);
}

QWidget* PickerReferences::Get(int pickCode) const {
    return pickers_.value(pickCode).data();
}

void PickerReferences::Release(int pickCode) {
    const QPointer<QWidget> picker = pickers_.take(pickCode);
    if (picker) {
        picker->hide();
        picker->deleteLater();
    }
}

void PickerReferences::ReleaseAll() {
    const QList<int> codes = pickers_.keys();
    for (int code : codes)
        Release(code);
}

} // namespace orvel
