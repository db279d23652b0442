#pragma once

#include "shell/menus/main_menu_table.h"

#include <QString>

#include <exception>

namespace orvel {

class TVEK3Asetmenu;

// The text of the bank-account precondition of the document commands.
inline constexpr char kBankAccountsMissing[] = "Pankkitilit oltava sekä suomalaisessa\nettä IBAN/BIC muodossa";

// True when the row's window or dialog is registered (or the row needs none).
bool MenuCommandAvailable(const MenuRow& row);

// Runs the command of a menu row on the main form:
// - a window: the access check; the bank-account precondition (throws
//   HelperError, before anything is made); then, protected, the window is
//   constructed into its empty slot with its creation steps, shown (an open
//   one comes to the front) and given its after-show steps. An exception there
//   is reported by the row's failure kind, and the window in the slot is
//   destroyed and the slot cleared.
// - a settings dialog: the access check, then the dialog shown modally and
//   destroyed; nothing is caught. "&Toimintaehdot..." then sets "&Kirjaudu".
// - the e-invoice dialog: no access check; OpenInvoice when accepted.
// - the login: Login, result ignored.
// What is not caught leaves to the caller.
void RunMenuCommand(TVEK3Asetmenu& form, const MenuRow& row);

// Reports an exception that ended a command, by the row's failure kind A to E.
void ReportCommandFailure(const MenuRow& row, const std::exception& error);

// The class name of the exception, without namespaces ("StoreError").
QString ExceptionClassName(const std::exception& error);

// How the program shows an exception that leaves a command: an error box with
// the message; nothing when the message is empty.
void ShowEscapedException(const std::exception& error);

} // namespace orvel
