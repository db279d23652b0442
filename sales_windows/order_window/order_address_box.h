#pragma once

#include <QString>

#include <array>

class QGroupBox;
class QLineEdit;
class QToolButton;
class QWidget;

namespace orvel {

// How a window names the widgets of its address boxes: the ends of the five
// lines' field names and caption names (after "Edit" or "Lbl" and the box's
// prefix), their captions, the caption of the phone view beside the picker
// (none when null), and the ends of the picker's name (after "SB" and the
// prefix) and of the box's name (after "Group" and the prefix). The lines
// are the party's number, its name, department, street address and postal
// address; the phone view is "View" + prefix + "puh".
struct AddressBoxNaming {
    std::array<const char*, 5> fieldEnds;
    std::array<const char*, 5> labelEnds;
    std::array<const char*, 5> captions;
    const char* phoneCaption;
    const char* pickerEnd;
    const char* boxEnd;
};

// Where a box's widgets are kept: its five lines, the phone view and the picker.
struct AddressBoxFields {
    std::array<QLineEdit**, 5> lines;
    QLineEdit** phone;
    QToolButton** picker;
};

// An address box of an order header titled title: the party's number (a
// number, or a name to look the party up by) with its picker and phone,
// then its name, department and addresses, one under another beside their
// captions.
QGroupBox* MakeAddressBox(QWidget* page, const AddressBoxNaming& naming, const QString& title, const QString& prefix,
                          const AddressBoxFields& fields);

} // namespace orvel
