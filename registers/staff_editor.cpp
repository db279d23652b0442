/*
 * Edits one staff row in a two-page form: the constructor builds the controls, ObjectToFields
 * fills them from the row and FieldsToObject writes them back. Text fields show a change through
 * Qt's modified flag, the commission method through comparison with the row, and the anniversary
 * through both. ClearModified therefore resets only the flags; the compared values count as
 * unchanged once FieldsToObject has written them to the row.
 */
#include "registers/staff_editor.h"

#include "core/date_helpers.h"
#include "core/message_presenter.h"
#include "shell/menus/help.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvel {

namespace {

QLineEdit* AddText(QGridLayout* layout, const char* name, const char* caption, int length) {
    auto* edit = new QLineEdit;
    const QString control = QString::fromLatin1(name);
    edit->setObjectName(control);
    edit->setMaxLength(length);
    // The width stops at 32 characters though the input may be longer: 12 gives 12, while 35 and
    // 80 both give 32, plus 16 pixels.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * std::min(length, 32) + 16);
    // mid(4) cuts off "Edit", so "EditKoodi" gets the label "LblKoodi"; a name passed here needs a
    // four-letter prefix.
    AddFieldRow(layout, QStringLiteral("Lbl") + control.mid(4), QString::fromUtf8(caption), edit);
    return edit;
}

QGroupBox* Panel(const char* name, const QString& title, QWidget* parent) {
    auto* panel = new QGroupBox(title, parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

// The anniversary as a day number; 0 is no date.
int DayOf(const CalendarDateEdit* edit) {
    const QDate date = edit->Date();
    return date.isValid() ? DateToDayNumber(date) : 0;
}

} // namespace

const std::array<QString, 6>& CommissionMethodTexts() {
    // The position is the stored number, so reordering these texts would change the meaning of
    // rows already saved. The range test in ObjectToFields counts on six of them.
    static const std::array<QString, 6> texts = {
        QStringLiteral("Ei alv hinnasta laskutuksen mukaan"), QStringLiteral("Alv hinnasta laskutuksen mukaan"),
        QStringLiteral("Katemarkoista laskutuksen mukaan"),   QStringLiteral("Ei alv hinnasta laskun maksun mukaan"),
        QStringLiteral("Alv hinnasta laskun maksun mukaan"),  QStringLiteral("Katemarkoista laskun maksun mukaan"),
    };
    return texts;
}

TUIE4Henkkunta::TUIE4Henkkunta(QWidget* ownerList, std::uint8_t newMode) : TVEK4Editdb(ownerList, newMode) {
    setObjectName(QStringLiteral("TUIE4Henkkunta"));
    PageForm->setTabText(0, QStringLiteral("&Henkilö"));

    // Page "&Henkilö": the person beside the contact data, the anniversary under them.
    auto* page1 = new QGridLayout(TabSivu1);
    PanelHenkilo = Panel("PanelHenkilo", QStringLiteral("Henkilö"), TabSivu1);
    auto* person = new QGridLayout(PanelHenkilo);
    EditKoodi = AddText(person, "EditKoodi", "Myyjätunnus", 12);
    EditKoodi->setMaximumWidth(EditKoodi->minimumWidth());
    EditSotu = AddText(person, "EditSotu", "Sotu", 11);
    EditSotu->setMaximumWidth(EditSotu->minimumWidth());
    EditSukunimi = AddText(person, "EditSukunimi", "Sukunimi", 35);
    EditEtunimet = AddText(person, "EditEtunimet", "Etunimet", 35);
    EditLahiosoite = AddText(person, "EditLahiosoite", "Lähiosoite", 35);
    EditPostitoimi = AddText(person, "EditPostitoimi", "Postiosoite", 35);
    // The empty row after the last field takes the spare height, which keeps the fields together
    // at the top.
    person->setRowStretch(person->rowCount(), 1);

    PanelYhteys = Panel("PanelYhteys", QStringLiteral("Yhteystiedot"), TabSivu1);
    auto* contact = new QGridLayout(PanelYhteys);
    EditPuhelin = AddText(contact, "EditPuhelin", "Puhelin", 35);
    EditMatkapuhelin = AddText(contact, "EditMatkapuhelin", "Matkapuhelin", 35);
    EditFaksi = AddText(contact, "EditFaksi", "Faksi", 35);
    EditSahkoposti = AddText(contact, "EditSahkoposti", "Sähköposti", 80);
    contact->setRowStretch(contact->rowCount(), 1);

    PanelMerkkipaiva = Panel("PanelMerkkipaiva", QString(), TabSivu1);
    auto* anniversary = new QGridLayout(PanelMerkkipaiva);
    EditMerkkipaiva = new CalendarDateEdit;
    EditMerkkipaiva->setObjectName(QStringLiteral("EditMerkkipaiva"));
    AddFieldRow(anniversary, QStringLiteral("LblMerkkipaiva"), QStringLiteral("Merkkipäivä"), EditMerkkipaiva);
    anniversary->setColumnStretch(2, 1);

    page1->addWidget(PanelHenkilo, 0, 0);
    page1->addWidget(PanelYhteys, 0, 1);
    page1->addWidget(PanelMerkkipaiva, 1, 0, 1, 2);
    page1->setRowStretch(2, 1);

    // Page "&Provisio".
    TabSivu2 = new QWidget;
    TabSivu2->setObjectName(QStringLiteral("TabSivu2"));
    PageForm->addTab(TabSivu2, QStringLiteral("&Provisio"));
    auto* page2 = new QGridLayout(TabSivu2);
    NumProvisio = new NumberEdit(1, 0, 999.9);
    NumProvisio->setObjectName(QStringLiteral("NumProvisio"));
    NumProvisio->setMaximumWidth(NumProvisio->fontMetrics().averageCharWidth() * 8 + 16);
    AddFieldRow(page2, QStringLiteral("LblProvisio"), QStringLiteral("Provisio %"), NumProvisio);
    RGLasktapa = new QGroupBox(QStringLiteral("Provision laskentatapa"), TabSivu2);
    RGLasktapa->setObjectName(QStringLiteral("RGLasktapa"));
    RGLasktapaItems = new QButtonGroup(this);
    auto* items = new QVBoxLayout(RGLasktapa);
    const auto& texts = CommissionMethodTexts();
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        auto* item = new QRadioButton(texts[static_cast<size_t>(i)], RGLasktapa);
        item->setObjectName(QStringLiteral("RGLasktapa%1").arg(i));
        // The id is the index in the texts, so checkedId can be stored as LASKENTATAPA without
        // translation.
        RGLasktapaItems->addButton(item, i);
        items->addWidget(item);
    }
    page2->addWidget(RGLasktapa, page2->rowCount(), 0, 1, 2);
    page2->setRowStretch(page2->rowCount(), 1);
    page2->setColumnStretch(2, 1);

    for (QLineEdit* edit : {EditSukunimi, EditEtunimet})
        connect(edit, &QLineEdit::editingFinished, this, [this] { UpdateCaption(); });
    connect(BtnApua, &QPushButton::clicked, this, [this] { BtnApuaClick(); });
    // Runs last: the overrides below use the controls without null checks, so these have to exist
    // before the editor starts working.
    StartEditor(BtnTalt, BtnEdel, 30, 50);
}

// A new text field has to be listed here, or IsModified misses its edits and ClearModified leaves
// its flag set. NumProvisio fits in because NumberEdit is a QLineEdit.
std::vector<QLineEdit*> TUIE4Henkkunta::Entries() const {
    return {EditKoodi,   EditSotu,         EditSukunimi, EditEtunimet,   EditLahiosoite, EditPostitoimi,
            EditPuhelin, EditMatkapuhelin, EditFaksi,    EditSahkoposti, NumProvisio};
}

std::unique_ptr<DA3OrvelDbObj> TUIE4Henkkunta::CreateDataObject() {
    return std::make_unique<DO3Henkkunta>();
}

std::uint8_t TUIE4Henkkunta::IsModified() {
    for (QLineEdit* edit : Entries()) {
        if (edit->isModified())
            return 1;
    }
    // The flag catches typing that leaves the day number equal to the row's, which the comparison
    // below would miss.
    if (EditMerkkipaiva->Edit()->isModified())
        return 1;
    const DO3Henkkunta* row = person();
    if (row == nullptr)
        return 0;
    if (DayOf(EditMerkkipaiva) != static_cast<int>(row->MERKKIPAIVA))
        return 1;
    // With no button checked, checkedId is -1 and differs from a method of 0 to 5.
    return RGLasktapaItems->checkedId() != row->LASKENTATAPA ? 1 : 0;
}

std::uint8_t TUIE4Henkkunta::ValidateFields() {
    if (!EditKoodi->text().trimmed().isEmpty())
        return 1;
    CurrentPresenter().Show(QCoreApplication::applicationName(), QStringLiteral("Tunnus puuttuu"),
                            MessageIcon::Information, MessageButtons::Ok);
    return 0;
}

void TUIE4Henkkunta::ClearModified() {
    for (QLineEdit* edit : Entries())
        edit->setModified(false);
    EditMerkkipaiva->Edit()->setModified(false);
}

void TUIE4Henkkunta::FocusFirstField() {
    // EditKoodi is on the first page, so that page is brought forward before the focus moves; a
    // disabled code field is not given the focus.
    PageForm->setCurrentIndex(0);
    if (EditKoodi->isEnabled())
        EditKoodi->setFocus();
}

void TUIE4Henkkunta::UpdateCaption() {
    QString caption = QStringLiteral("Henkilö : ");
    if (!EditKoodi->text().isEmpty())
        caption += EditSukunimi->text() + QLatin1Char(' ') + EditEtunimet->text();
    setWindowTitle(caption);
}

void TUIE4Henkkunta::ObjectToFields() {
    // Stands in for a missing row, so the fields take a new object's defaults instead of keeping
    // old text.
    DO3Henkkunta empty;
    const DO3Henkkunta* row = person() != nullptr ? person() : &empty;
    EditKoodi->setText(row->TUNNUS);
    EditSotu->setText(row->SOTU);
    EditSukunimi->setText(row->SUKUNIMI);
    EditEtunimet->setText(row->ETUNIMET);
    EditLahiosoite->setText(row->LAHIOSOITE);
    EditPostitoimi->setText(row->POSTITOIMI);
    EditPuhelin->setText(row->PUHELIN);
    EditMatkapuhelin->setText(row->MATKAPUH);
    EditFaksi->setText(row->FAKSI);
    EditSahkoposti->setText(row->EMAIL);
    const int anniversary = static_cast<int>(row->MERKKIPAIVA);
    // 0 means no date and is not converted; an invalid QDate is passed instead.
    EditMerkkipaiva->SetDate(anniversary != 0 ? DayNumberToDate(anniversary) : QDate());
    NumProvisio->SetValue(row->PROVISIOPROS, true);
    // A number outside 0 to 5 has no button, and button() would return null for it; 7, for
    // example, shows as method 0.
    const int method = row->LASKENTATAPA >= 0 && row->LASKENTATAPA <= 5 ? row->LASKENTATAPA : 0;
    RGLasktapaItems->button(method)->setChecked(true);
}

void TUIE4Henkkunta::FieldsToObject() {
    // The field being edited hands its text over first.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // Clearing the focus above makes a QLineEdit emit editingFinished, so handlers bound to that
    // signal have run before the texts are read.
    DO3Henkkunta* row = person();
    if (row == nullptr)
        return;
    row->TUNNUS = EditKoodi->text().toUpper();
    row->SOTU = EditSotu->text();
    row->SUKUNIMI = EditSukunimi->text();
    row->ETUNIMET = EditEtunimet->text();
    row->LAHIOSOITE = EditLahiosoite->text();
    row->POSTITOIMI = EditPostitoimi->text();
    row->PUHELIN = EditPuhelin->text();
    row->MATKAPUH = EditMatkapuhelin->text();
    row->FAKSI = EditFaksi->text();
    row->EMAIL = EditSahkoposti->text();
    // An invalid or empty date is stored as 0, which ObjectToFields reads as no date.
    row->MERKKIPAIVA = DayOf(EditMerkkipaiva);
    row->PROVISIOPROS = NumProvisio->Value();
    // checkedId is -1 when nothing is checked; max turns that into method 0, keeping the stored
    // value within 0 to 5.
    row->LASKENTATAPA = static_cast<std::int16_t>(std::max(RGLasktapaItems->checkedId(), 0));
}

void TUIE4Henkkunta::BtnApuaClick() {
    ShowHelpContents();
}

} // namespace orvel
