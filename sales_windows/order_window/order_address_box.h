#pragma once

#include <QString>

#include <array>
#include <cstddef>

class QGroupBox;
class QLineEdit;
class QToolButton;
class QWidget;

namespace orvel {

// How a window names the widgets of its two address boxes: the ends of the
// five lines' field names and caption names (after "Edit" or "Lbl" and the
// box's prefix), their captions, the caption of the phone view beside the
// picker (none when null), the ends of the picker's name (after "SB" and the
// prefix) and of the box's name (after "Group" and the prefix), and the
// boxes' titles and prefixes, the upper box first. The lines are the
// party's number, its name, department, street address and postal address;
// the phone view is "View" + prefix + "puh".
struct AddressBoxNaming {
    std::array<const char*, 5> fieldEnds;
    std::array<const char*, 5> labelEnds;
    std::array<const char*, 5> captions;
    const char* phoneCaption;
    const char* pickerEnd;
    const char* boxEnd;
    std::array<const char*, 2> titles;
    std::array<const char*, 2> prefixes;
};

// Address box box (0 the upper, 1 the lower) of an order header: the
// party's number (a number, or a name to look the party up by) with its
// picker and phone, then its name, department and addresses, one under
// another beside their captions. lines receives the five lines and the
// phone view, picker the picker.
QGroupBox* MakeAddressBox(QWidget* page, const AddressBoxNaming& naming, std::size_t box,
                          const std::array<QLineEdit**, 6>& lines, QToolButton** picker);

} // namespace orvel
