/*
 * Shows and edits single facts of a sales order's header in small modal dialogs. A constructor
 * builds the fields and fills them from the order. In the delivery and commission dialogs done()
 * copies the fields back when the result is OK and then lets the base class close the dialog. The
 * invoice kind and currency dialogs pass the key and order fields to shared base dialogs. The
 * dialogs that edit hold references to the caller's records, so those must outlive them.
 */
#include "sales_windows/order_window/order_header_dialogs.h"

#include "core/settings_values.h"
#include "data/data_log.h"
#include "data/registers/register_objects_finance.h"
#include "data/sales/sales_key_record.h"
#include "parties/picked_row.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "platform/ui/number_text.h"
#include "sales/model/sales_order.h"
#include "sales_windows/order_window/order_dialog_rules.h"
#include "sales_windows/order_window/order_fields.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/dialogs/field_checks.h"
#include "shell/lists/picker_factory.h"
#include "shell/lists/register_list_form.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

void ShowDate(CalendarDateEdit* field, int dayNumber) {
    SetFieldDayNumber(field, dayNumber);
}

// Right-aligned because nearly all the views hold amounts; a caller with plain text, such as the
// currency, sets the alignment again afterwards.
QLineEdit* AddView(TVEK3OK* dialog, const QString& name, const QString& caption, const QString& text) {
    QLineEdit* field = MakeViewField(dialog->PanelForm, name, 14);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setText(text);
    AddDialogField(dialog, field, caption);
    return field;
}

QString Amount(double value) {
    return ShowNumberText(value, 2);
}

} // namespace

// The button ids are given explicitly as 0, 1, 2 and so on, which is what lets ItemIndex return
// the checked id as the index. Each button is named after the group plus its index, so "RG" gives
// "RG0" and "RG1".
RadioChoice::RadioChoice(QWidget* parent, const QString& name, const QString& caption, const QStringList& items)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        button->setObjectName(name + QString::number(i));
        group_->addButton(button, i);
        layout->addWidget(button);
    }
}

int RadioChoice::ItemIndex() const {
    return group_->checkedId();
}

// An exclusive button group refuses to uncheck its checked button, so exclusivity is lifted while
// the buttons are cleared and restored right after. Left off, several items could be checked at
// once.
void RadioChoice::SetItemIndex(int index) {
    if (QAbstractButton* button = group_->button(index)) {
        button->setChecked(true);
        return;
    }
    // No item: every button off.
    group_->setExclusive(false);
    for (QAbstractButton* button : group_->buttons())
        button->setChecked(false);
    group_->setExclusive(true);
}

QAbstractButton* RadioChoice::Item(int index) const {
    return group_->button(index);
}

// The list number is shown disabled and is not written back by done(). The other fields are filled
// before the exit handler is connected, so loading the order does not run it.
TUIP3Myynlahe::TUIP3Myynlahe(QWidget* owner, SalesKeyRecord& key, BC1Myyntila& order)
    : TVEK3OK(owner), key_(key), order_(order) {
    setObjectName(QStringLiteral("TUIP3Myynlahe"));
    setWindowTitle(QStringLiteral("Lähete- ja laskutiedot"));
    QWidget* panel = PanelForm;
    NumLista = MakeNumberField(panel, QStringLiteral("NumLista"), 6, 0, false);
    NumLista->setEnabled(false);
    NumLaheteno = MakeNumberField(panel, QStringLiteral("NumLaheteno"), 6, 0, false);
    EditLahetepaiva = MakePromptDateField(panel, QStringLiteral("EditLahetepaiva"));
    NumLaskuno = MakeNumberField(panel, QStringLiteral("NumLaskuno"), 8, 0, false);
    EditLaskupaiva = MakePromptDateField(panel, QStringLiteral("EditLaskupaiva"));
    EditKassapaiva = MakePromptDateField(panel, QStringLiteral("EditKassapaiva"));
    EditNettopaiva = MakePromptDateField(panel, QStringLiteral("EditNettopaiva"));
    AddDialogField(this, NumLista, QStringLiteral("Myyntilista"));
    AddDialogField(this, NumLaheteno, QStringLiteral("Lähetenumero"));
    AddDialogField(this, EditLahetepaiva, QStringLiteral("Lahetepäivä"));
    AddDialogField(this, NumLaskuno, QStringLiteral("Laskunumero"));
    AddDialogField(this, EditLaskupaiva, QStringLiteral("Laskupäivä"));
    AddDialogField(this, EditKassapaiva, QStringLiteral("Kassapäivä"));
    AddDialogField(this, EditNettopaiva, QStringLiteral("Nettopäivä"));

    // A number not yet taken shows as an empty field.
    NumLista->SetValue(order.Myyntilista, true);
    NumLaheteno->SetValue(order.Lahnumero, true);
    NumLaskuno->SetValue(order.Laskunumero, true);
    ShowDate(EditLahetepaiva, order.Lahetepaiva);
    ShowDate(EditLaskupaiva, order.Laskupaiva);
    ShowDate(EditKassapaiva, order.Kassapaiva);
    ShowDate(EditNettopaiva, order.Nettopaiva);

    connect(NumLaskuno, &QLineEdit::editingFinished, this, [this] { NumLaskunoExit(); });
    // F5 is one action shared by four date fields. Each field listens to it and opens its calendar
    // if the focus is inside that field; the focus sits in an inner widget, hence the ancestor
    // test rather than a comparison.
    for (CalendarDateEdit* field : {EditLahetepaiva, EditLaskupaiva, EditKassapaiva, EditNettopaiva})
        connect(MenuF5, &QAction::triggered, field, [field] {
            if (field->isAncestorOf(QApplication::focusWidget()))
                field->ShowCalendar();
        });
    EditLahetepaiva->Edit()->setFocus();
}

// Destroying the focused invoice number field can emit editingFinished, which would call
// NumLaskunoExit on a dialog whose own part is already destroyed.
TUIP3Myynlahe::~TUIP3Myynlahe() {
    DisconnectFields(this);
}

// KeptInvoiceNumber decides from the typed number, the order's present number and the key's
// Toiminta. The field is rewritten when the result differs, so an accepted number stays as the
// user typed it.
void TUIP3Myynlahe::NumLaskunoExit() {
    const auto typed = static_cast<std::int32_t>(NumLaskuno->Value());
    const std::int32_t kept = KeptInvoiceNumber(typed, order_.Laskunumero, key_.Toiminta);
    if (kept != typed)
        NumLaskuno->SetValue(kept);
}

// A failed date check returns without calling the base class, so the dialog stays open and the
// order is untouched. Cancel skips the check, because a half-typed date must not hold the user in
// the dialog.
void TUIP3Myynlahe::done(int result) {
    // An impossible date is named before the dates are taken into the order.
    if (result == kModalResultOk && !CheckDateFields(this))
        return;
    if (result == kModalResultOk) {
        // Settles the invoice number once more before it is read, in case OK came without the
        // field having been left.
        NumLaskunoExit();
        order_.Lahetepaiva = DayNumberOfField(EditLahetepaiva);
        order_.Lahnumero = static_cast<std::int32_t>(NumLaheteno->Value());
        order_.Laskupaiva = DayNumberOfField(EditLaskupaiva);
        order_.Laskunumero = static_cast<std::int32_t>(NumLaskuno->Value());
        order_.Kassapaiva = DayNumberOfField(EditKassapaiva);
        order_.Nettopaiva = DayNumberOfField(EditNettopaiva);
    }
    TVEK3OK::done(result);
}

// The field takes three digits and one decimal, so -999.9 to 999.9; the percent goes into the
// order as shown, not in tenths.
TUIP3Myynprov::TUIP3Myynprov(QWidget* owner, BC1Myyntila& order) : TVEK3OK(owner), order_(order) {
    setObjectName(QStringLiteral("TUIP3Myynprov"));
    setWindowTitle(QStringLiteral("Myyntiprovisio"));
    NumMyyntiprov = MakeNumberField(PanelForm, QStringLiteral("NumMyyntiprov"), 3, 1);
    AddDialogField(this, NumMyyntiprov, QStringLiteral("Tilauksen myyntiprovisio"));
    NumMyyntiprov->SetValue(order.Provisiopros);
    NumMyyntiprov->setFocus();
}

void TUIP3Myynprov::done(int result) {
    if (result == kModalResultOk)
        order_.Provisiopros = NumMyyntiprov->Value();
    TVEK3OK::done(result);
}

// The order is read once here and no reference to it is kept, so later changes do not reach an
// open dialog. There is no done() override, as nothing is written back. The focus goes to OK, so
// that Enter closes the dialog.
TUIP3Myynsumm::TUIP3Myynsumm(QWidget* owner, const BC1Myyntila& order) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Myynsumm"));
    setWindowTitle(QStringLiteral("Summatiedot"));
    EditValuutta = AddView(this, QStringLiteral("EditValuutta"), QStringLiteral("Valuutta"), order.Valuutta);
    EditValuutta->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    NumAlennus1 =
        AddView(this, QStringLiteral("NumAlennus1"), QStringLiteral("Laskualennus 1"), Amount(order.Alennus1));
    NumAlennus2 =
        AddView(this, QStringLiteral("NumAlennus2"), QStringLiteral("Laskualennus 2"), Amount(order.Alennus2));
    NumLaskutuslisa =
        AddView(this, QStringLiteral("NumLaskutuslisa"), QStringLiteral("Laskutuslisä"), Amount(order.Laskutuslisa));
    NumPerintalisa =
        AddView(this, QStringLiteral("NumPerintalisa"), QStringLiteral("Perintälisä"), Amount(order.Perintalisa));
    NumKuljvaksumma = AddView(this, QStringLiteral("NumKuljvaksumma"), QStringLiteral("Kuljetusvakuutus"),
                              Amount(order.Kuljvaksumma));
    NumPennipyor =
        AddView(this, QStringLiteral("NumPennipyor"), QStringLiteral("Pennipyoristys"), Amount(order.Pennipyor));
    NumKorkopros = AddView(this, QStringLiteral("NumKorkopros"), QStringLiteral("Korko %"), Amount(order.Korkopros));
    NumAlvosuus = AddView(this, QStringLiteral("NumAlvosuus"), QStringLiteral("Alv osuus"), Amount(order.Alvosuus));
    NumEialvyht =
        AddView(this, QStringLiteral("NumEialvyht"), QStringLiteral("Tilaus alv:tön osuus"), Amount(order.Eialvyht));
    NumTilausyht =
        AddView(this, QStringLiteral("NumTilausyht"), QStringLiteral("Tilaus yhteensä"), Amount(order.Tilausyht));
    ButtonOk->setFocus();
}

// Adds no behaviour of its own: the base dialog gets the two key fields to work on and enabled,
// which it applies to its choices.
TUIP3Myynlaji::TUIP3Myynlaji(QWidget* owner, std::uint8_t enabled, SalesKeyRecord& key)
    : InvoiceKindDialog(owner, QStringLiteral("TUIP3Myynlaji"), enabled, key.Laskutyyppi, key.Laskulaji) {}

// The base class is constructed before the members, so the rate field already exists when
// NumMyynkurs takes its pointer. The pointer is an alias under this dialog's own name; the base
// dialog made the field.
TUIP3Myynvalu::TUIP3Myynvalu(QWidget* owner, SalesKeyRecord& key, BC1Myyntila& order)
    : OrderCurrencyDialog(owner, QStringLiteral("TUIP3Myynvalu"), QStringLiteral("NumMyynkurs"),
                          QStringLiteral("Myyntikurssi"),
                          {key.Laskutyyppi, order.Valuutta, order.Myyntikurssi, order.Laskutuskurssi, order.Maksukurssi,
                           order.Vaihraja, order.Hyvitysosuuspros}),
      NumMyynkurs(DocumentRateField()) {}

} // namespace orvel
