#pragma once

class QWidget;

namespace orvel {

// Puts the focus into a field of a form, bringing its tab page to the front
// first, so that the user can mend what a message just named.
void FocusField(QWidget* field);

// Checks every enabled, writable date field of the form: the first one whose
// text is not a date (such as "31.2.1975") is named in an error box and gets
// the focus, and the result is false. An empty date field is no date and
// passes.
bool CheckDateFields(QWidget* form);

} // namespace orvel
