/*
 * Edits the fixed texts of printed documents in a tabbed dialog, one line edit per stored setting.
 * The constructor builds the pages and records in each LineEditor which QString member of
 * SettingsValues belongs to which edit; SettingsToControls and ControlsToSettings then walk those
 * same pairs, so a line is bound to its setting in one place. The cash-day text and its check box
 * stand outside these pairs and are handled by name in each step. The controls have to exist
 * before the settings group is loaded and the dialog started.
 */
#include "registers/texts_dialog.h"

#include "data/settings/settings_keymap.h"
#include "data/settings/settings_store.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvel {

namespace {

using S = SettingsValues;
// Character limits for the line edits. SettingsToControls cuts stored text by the same limit,
// which it reads back from each edit.
constexpr int kLongLine = 110;
constexpr int kParcelLine = 25;

// A page passed in only gets its tab renamed; for null a new page is appended, so the tabs stand
// in the order of the calls. The page must not have a layout yet, because Qt does not install a
// second one on the same widget.
QVBoxLayout* AddPage(TVEK4Editconf* dialog, QWidget* page, const QString& caption, const QString& name) {
    if (page == nullptr) {
        page = new QWidget(dialog->PageControl);
        dialog->PageControl->addTab(page, caption);
    } else {
        dialog->PageControl->setTabText(dialog->PageControl->indexOf(page), caption);
    }
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    return layout;
}

// Expects an editor that is still empty: lines are appended while settings are replaced, so a
// second call on the same editor would leave the two lists unequal and break their pairing by
// index.
void Build(TUIA4Tekstit::LineEditor& editor, QVBoxLayout* page, const QString& caption, const QString& name,
           std::vector<QString S::*> settings, int length, int help) {
    // Made without a parent, like the edits below. addRow gives each edit to the box and addWidget
    // gives the box to the page, so Qt deletes them together with the page.
    editor.box = new QGroupBox(caption);
    editor.box->setObjectName(name);
    auto* form = new QFormLayout(editor.box);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    for (std::size_t i = 0; i < settings.size(); ++i) {
        auto* line = new QLineEdit;
        line->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i + 1));
        line->setMaxLength(length);
        // A limit above 40 gets room for 80 average characters and scrolls beyond that; a shorter
        // one gets its limit plus two, so 25 gives a width of 27 characters.
        line->setMinimumWidth(line->fontMetrics().averageCharWidth() * (length > 40 ? 80 : length + 2));
        form->addRow(QString::number(i + 1), line);
        editor.lines.push_back(line);
    }
    // Moved only now, since the loop above still needs the number of settings.
    editor.settings = std::move(settings);
    editor.help = help;
    page->addWidget(editor.box);
}

} // namespace

TUIA4Tekstit::TUIA4Tekstit(QWidget* owner) : TVEK4Editconf(owner, QStringLiteral("Tekstit"), false) {
    QVBoxLayout* page = AddPage(this, TabSivu1, QStringLiteral("Huomautustekstit"), QStringLiteral("TabSivu1"));
    Build(SimpleArrayHuomtek1, page, QStringLiteral("Huomautusteksti 1"), QStringLiteral("SimpleArrayHuomtek1"),
          {&S::ReminderText1Line1, &S::ReminderText1Line2, &S::ReminderText1Line3, &S::ReminderText1Line4,
           &S::ReminderText1Line5},
          kLongLine, 1300);
    Build(SimpleArrayHuomtek2, page, QStringLiteral("Huomautusteksti 2"), QStringLiteral("SimpleArrayHuomtek2"),
          {&S::ReminderText2Line1, &S::ReminderText2Line2, &S::ReminderText2Line3, &S::ReminderText2Line4,
           &S::ReminderText2Line5},
          kLongLine, 1300);
    // The stretch takes the spare height, so the boxes stay together at the top of the page.
    page->addStretch();

    page = AddPage(this, nullptr, QStringLiteral("Klausuli"), QStringLiteral("TabKlausuli"));
    Build(SimpleArrayKlausuli, page, QStringLiteral("Klausuli"), QStringLiteral("SimpleArrayKlausuli"),
          {&S::ClauseTextLine1, &S::ClauseTextLine2, &S::ClauseTextLine3}, kLongLine, 1310);
    page->addStretch();

    page = AddPage(this, nullptr, QStringLiteral("Laskuteksti"), QStringLiteral("TabLaskuteksti"));
    Build(SimpleArrayLaskutek, page, QStringLiteral("Laskuteksti"), QStringLiteral("SimpleArrayLaskutek"),
          {&S::InvoiceTextLine1, &S::InvoiceTextLine2, &S::InvoiceTextLine3}, kLongLine, 1320);
    auto* cashDay = new QGroupBox(QStringLiteral("Kassapäivän lisäteksti"));
    cashDay->setObjectName(QStringLiteral("GBLisateksti"));
    auto* cashDayLayout = new QVBoxLayout(cashDay);
    // Belongs to no LineEditor, so loops over Editors() do not reach it or the check box; a new
    // step that treats all controls must name both.
    EditLisateksti = new QLineEdit;
    EditLisateksti->setObjectName(QStringLiteral("EditLisateksti"));
    EditLisateksti->setMaxLength(80);
    CBLisateksti = new QCheckBox(QStringLiteral("Kassapäivän lisäteksti laskuun"));
    CBLisateksti->setObjectName(QStringLiteral("CBLisateksti"));
    cashDayLayout->addWidget(EditLisateksti);
    cashDayLayout->addWidget(CBLisateksti);
    page->addWidget(cashDay);
    page->addStretch();

    page = AddPage(this, nullptr, QStringLiteral("Läheteteksti"), QStringLiteral("TabLaheteteksti"));
    Build(SimpleArrayLahetetek, page, QStringLiteral("Läheteteksti"), QStringLiteral("SimpleArrayLahetetek"),
          {&S::DeliveryNoteTextLine1, &S::DeliveryNoteTextLine2, &S::DeliveryNoteTextLine3, &S::DeliveryNoteTextLine4,
           &S::DeliveryNoteTextLine5, &S::DeliveryNoteTextLine6, &S::DeliveryNoteTextLine7, &S::DeliveryNoteTextLine8},
          kLongLine, 1330);
    page->addStretch();

    page = AddPage(this, nullptr, QStringLiteral("Pakettisisältö"), QStringLiteral("TabPakettisisalto"));
    Build(SimpleArrayPakettisis, page, QStringLiteral("Pakettisisältötekstit"), QStringLiteral("SimpleArrayPakettisis"),
          {&S::ParcelContentText1, &S::ParcelContentText2, &S::ParcelContentText3, &S::ParcelContentText4,
           &S::ParcelContentText5, &S::ParcelContentText6, &S::ParcelContentText7, &S::ParcelContentText8,
           &S::ParcelContentText9, &S::ParcelContentText10},
          kParcelLine, 1340);
    page->addStretch();

    page = AddPage(this, nullptr, QStringLiteral("Ostoteksti"), QStringLiteral("TabOstoteksti"));
    Build(SimpleArrayOstotek, page, QStringLiteral("Ostoteksti"), QStringLiteral("SimpleArrayOstotek"),
          {&S::PurchaseOrderTextLine1, &S::PurchaseOrderTextLine2, &S::PurchaseOrderTextLine3}, kLongLine, 1350);
    page->addStretch();

    page = AddPage(this, nullptr, QStringLiteral("Factoringteksti"), QStringLiteral("TabFactoringteksti"));
    Build(SimpleArrayFactoringtek, page, QStringLiteral("Factoringteksti"), QStringLiteral("SimpleArrayFactoringtek"),
          {&S::FactoringTextLine1, &S::FactoringTextLine2, &S::FactoringTextLine3, &S::FactoringTextLine4,
           &S::FactoringTextLine5, &S::FactoringTextLine6},
          kLongLine, 0);
    page->addStretch();

    // Virtual calls made by the base from here on already reach this class's overrides, which use
    // the boxes and edits of every text. Both calls therefore follow the last Build.
    LoadSettingsGroup(SettingsGroup::DocumentTextSettings);
    Start();
}

// The loops that enable, fill and store the texts all run over this list, so a new LineEditor
// member has to be added here as well. The pointers refer to members of the dialog and are valid
// as long as it lives.
std::vector<TUIA4Tekstit::LineEditor*> TUIA4Tekstit::Editors() {
    return {&SimpleArrayHuomtek1,  &SimpleArrayHuomtek2,   &SimpleArrayKlausuli, &SimpleArrayLaskutek,
            &SimpleArrayLahetetek, &SimpleArrayPakettisis, &SimpleArrayOstotek,  &SimpleArrayFactoringtek};
}

void TUIA4Tekstit::InitControls() {
    // Levels 0 and 1 may edit the texts; from level 2 up the controls are shown disabled.
    const bool editable = UserLevel() <= 1;
    for (LineEditor* editor : Editors())
        editor->box->setEnabled(editable);
    EditLisateksti->setEnabled(editable);
    CBLisateksti->setEnabled(editable);
    SimpleArrayHuomtek1.lines.front()->setFocus();
}

// ControlsToSettings writes every line back, so a stored text of 130 characters that is shown cut
// to 110 also goes back as 110.
void TUIA4Tekstit::SettingsToControls() {
    const SettingsValues& s = Settings();
    for (LineEditor* editor : Editors()) {
        for (std::size_t i = 0; i < editor->lines.size(); ++i) {
            QLineEdit* line = editor->lines[i];
            // A stored line longer than the editor takes is cut to its length.
            line->setText(QString(s.*editor->settings[i]).left(line->maxLength()));
        }
    }
    EditLisateksti->setText(s.CashDayExtraText);
    CBLisateksti->setChecked(s.PrintCashDayExtraText);
}

bool TUIA4Tekstit::IsModified() {
    return Changed || ControlsDiffer();
}

// No text is refused: empty lines are allowed, and the edits themselves hold the length limits.
bool TUIA4Tekstit::ValidateFields() {
    return true;
}

void TUIA4Tekstit::ControlsToSettings() {
    // A reference, so the assignments below change the dialog's settings object directly;
    // SaveSettings afterwards saves the group.
    SettingsValues& s = Settings();
    for (LineEditor* editor : Editors()) {
        for (std::size_t i = 0; i < editor->lines.size(); ++i) {
            // Only blanks at the end go: "  Kiitos  " becomes "  Kiitos", and a line of nothing
            // but blanks becomes empty.
            QString text = editor->lines[i]->text();
            // Line editors keep no trailing blanks.
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            s.*editor->settings[i] = text;
        }
    }
    // Stored exactly as typed; the trimming above does not apply to this text.
    s.CashDayExtraText = EditLisateksti->text();
    s.PrintCashDayExtraText = CBLisateksti->isChecked();
}

int TUIA4Tekstit::SaveSettings() {
    // Has to name the same group that the constructor loads.
    return SaveSettingsGroup(SettingsGroup::DocumentTextSettings);
}

} // namespace orvel
