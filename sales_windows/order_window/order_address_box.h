#pragma once

#include <QString>

#include <array>

class QGroupBox;
class QLineEdit;
class QToolButton;
class QWidget;

namespace orvel {

// How a window names the five lines of its address boxes: the ends of the
// fields' names and of their captions' names (after "Edit" or "Lbl" and the
// box's prefix), the captions, and the caption of the phone view beside the
// picker (none when empty). The lines are the party's number, its name,
// department, street address and postal address.
struct AddressBoxNaming {
    std::array<const char*, 5> fieldEnds;
    std::array<const char*, 5> labelEnds;
    std::array<const char*, 5> captions;
    const char* phoneCaption;
};

// Where a box's fields are kept and what its own widgets are named.
struct AddressBoxFields {
    std::array<QLineEdit**, 5> lines;
    QToolButton** picker;
    QLineEdit** phone;
    QString pickerName;
    QString phoneName;
};

// An address box of an order header titled title and named boxName: the
// party's number (a number, or a name to look the party up by) with its
// picker and phone, then its name, department and addresses, one under
// another beside their captions. The fields are named "Edit" + prefix + the
// naming's ends.
QGroupBox* MakeAddressBox(QWidget* page, const AddressBoxNaming& naming, const QString& title, const QString& boxName,
                          const QString& prefix, const AddressBoxFields& fields);

} // namespace orvel
