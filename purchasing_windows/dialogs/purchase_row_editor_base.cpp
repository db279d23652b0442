/*
 * Provides the common part of the purchase row editors: product, date and supplier fields, their
 * lists, and the tracking of changes. The Add methods create the fields and FinishFields then ties
 * them to the product lookup and the event filter, so it must come after them and before anything
 * that uses Lookup(). A found product arrives as a UM_PRODUCTLOOKUP message in event(), a picked
 * supplier through PickAccepted. Their ids are kept in productId_ and supplierId_, beside the
 * visible text. ResetFields brings all of this back to an empty, unmodified row.
 */
#include "purchasing_windows/dialogs/purchase_row_editor_base.h"

#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "parties/picked_row.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "products/product_row_lookup_widgets.h"
#include "purchasing/purchasing_logging.h"
#include "sales_windows/order_window/order_fields.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

QToolButton* RowEditorListButton(QWidget* parent, const QString& name, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setToolTip(hint);
    // Clicking the button leaves the focus in the field, so no Exit handler runs before the list
    // opens.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QWidget* RowEditorFieldWithButton(QWidget* parent, QWidget* field, QToolButton* button) {
    auto* row = new QWidget(parent);
    // The wrapper is named after its field: "EditTuotenumero" gives "EditTuotenumeroRivi".
    row->setObjectName(field->objectName() + QStringLiteral("Rivi"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(button);
    layout->addStretch();
    return row;
}

// Swaps the field's prefix for "Lbl": "EditRyhma" gives "LblRyhma" and "NumMaara" gives
// "LblMaara". A name with neither prefix is kept whole behind "Lbl".
QString LabelNameOf(const QString& fieldName) {
    for (const char* prefix : {"Edit", "Num"})
        if (fieldName.startsWith(QLatin1String(prefix)))
            return QStringLiteral("Lbl") + fieldName.mid(static_cast<int>(qstrlen(prefix)));
    return QStringLiteral("Lbl") + fieldName;
}

} // namespace

PurchaseRowEditorBase::PurchaseRowEditorBase(QWidget* ownerList, std::uint8_t newMode, const QString& tabCaption)
    : TVEKEditdb(ownerList, newMode, Settings().EnterActsAsTab ? 1 : 0) {
    PageForm->setTabText(0, tabCaption);
    auto* page = new QVBoxLayout(TabSivu1);
    grid_ = new QGridLayout;
    page->addLayout(grid_);
    // The stretch takes the spare height, so the rows of the grid stay together at the top of the
    // tab.
    page->addStretch();

    MenuF5 = new QAction(QStringLiteral("&Valitse kenttään"), this);
    MenuF5->setObjectName(QStringLiteral("MenuF5"));
    MenuF5->setShortcut(QKeySequence(Qt::Key_F5));
    MenuCtrlF = new QAction(QStringLiteral("&Hae tuote"), this);
    MenuCtrlF->setObjectName(QStringLiteral("MenuCtrlF"));
    MenuCtrlF->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // Both calls insert before MenuEsc, which gives the order F5, Ctrl+F, separator, Esc.
    PopupForm->insertActions(MenuEsc, {MenuF5, MenuCtrlF});
    PopupForm->insertSeparator(MenuEsc);
    // The actions are added to the window as well, because a shortcut that sits only in a popup
    // menu would not react to the keys.
    addActions({MenuF5, MenuCtrlF});
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    connect(MenuCtrlF, &QAction::triggered, this, [this] { MenuCtrlFClick(); });
}

// The filters go first, while lookup_ still exists, so focus changes during the teardown do not
// start lookups. Pickers still open are released with the editor.
PurchaseRowEditorBase::~PurchaseRowEditorBase() {
    for (QLineEdit* field : fields_)
        field->removeEventFilter(this);
    pickers_.ReleaseAll();
}

QLineEdit* PurchaseRowEditorBase::AddTextField(const QString& name, const QString& caption, int length) {
    QLineEdit* field = MakeTextField(TabSivu1, name, length);
    AddFieldRow(grid_, LabelNameOf(name), caption, field);
    return field;
}

NumberEdit* PurchaseRowEditorBase::AddNumberField(const QString& name, const QString& caption, int integerDigits,
                                                  int decimals) {
    NumberEdit* field = MakeNumberField(TabSivu1, name, integerDigits, decimals);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddFieldRow(grid_, LabelNameOf(name), caption, field);
    return field;
}

void PurchaseRowEditorBase::AddProductFields() {
    EditRyhma = AddTextField(QStringLiteral("EditRyhma"), QStringLiteral("Ryhmä"), 4);
    const SettingsValues& settings = Settings();
    EditTuotenumero = MakeTextField(TabSivu1, QStringLiteral("EditTuotenumero"), settings.ProductNumberLength);
    SBTuote = RowEditorListButton(TabSivu1, QStringLiteral("SBTuote"), QStringLiteral("Tuotelista"));
    // The field sits inside a wrapper here, so the label's name is given directly and its buddy is
    // pointed at the edit itself.
    AddFieldRow(grid_, QStringLiteral("LblTuotenumero"), QStringLiteral("Tuotenumero"),
                RowEditorFieldWithButton(TabSivu1, EditTuotenumero, SBTuote))
        ->setBuddy(EditTuotenumero);
    EditTuotenimi =
        AddTextField(QStringLiteral("EditTuotenimi"), QStringLiteral("Tuotenimi"), settings.ProductNameLength);
}

void PurchaseRowEditorBase::AddDateField(const QString& caption) {
    EditPaiva = MakePromptDateField(TabSivu1, QStringLiteral("EditPaiva"));
    AddFieldRow(grid_, QStringLiteral("LblPaiva"), caption, EditPaiva);
}

void PurchaseRowEditorBase::AddSupplierFields() {
    EditToimittaja = MakeTextField(TabSivu1, QStringLiteral("EditToimittaja"), 30);
    SBToimitta = RowEditorListButton(TabSivu1, QStringLiteral("SBToimitta"), QStringLiteral("Toimittajalista"));
    AddFieldRow(grid_, QStringLiteral("LblToimittaja"), QStringLiteral("Toimittaja"),
                RowEditorFieldWithButton(TabSivu1, EditToimittaja, SBToimitta))
        ->setBuddy(EditToimittaja);
    EditOsasto = AddTextField(QStringLiteral("EditOsasto"), QStringLiteral("Toimittajan osasto"), 30);
}

// Must run once the product, date and supplier fields exist, since it dereferences EditPaiva and
// connects SBToimitta. The fields passed in are the ones that ResetFields clears and that
// IsModified and ClearModified go through; a field left out of the list does not count as changed.
void PurchaseRowEditorBase::FinishFields(QWidget* nextControl, std::vector<QLineEdit*> fields) {
    fields_ = std::move(fields);
    // The lookup gets 0 for a new row and 1 for any other mode, the reverse sense of NewMode.
    lookup_ = std::make_unique<DocumentProductLookup>(this, NewMode == 1 ? 0 : 1, EditRyhma, EditTuotenumero,
                                                      EditTuotenimi, SBTuote, nextControl, nullptr, 0);
    // The casts give the list one element type. For the date, the inner line edit is watched, as
    // that is what receives the focus.
    for (QWidget* field : {static_cast<QWidget*>(EditRyhma), static_cast<QWidget*>(EditTuotenumero),
                           static_cast<QWidget*>(EditTuotenimi), static_cast<QWidget*>(EditToimittaja),
                           static_cast<QWidget*>(EditOsasto), static_cast<QWidget*>(EditPaiva->Edit())})
        field->installEventFilter(this);
    connect(SBToimitta, &QToolButton::clicked, this, [this] { SBToimittaClick(); });
}

// Valid only after FinishFields; until then lookup_ is null.
CUIP2Tuotehaku& PurchaseRowEditorBase::Lookup() {
    return lookup_->Lookup();
}

// An id of 0 means nothing is chosen, and ValidateFields refuses a row whose productId_ is still
// 0.
void PurchaseRowEditorBase::InitDefaults() {
    productId_ = 0;
    supplierId_ = 0;
    Lookup().RememberArmed = 1;
}

// Returns 1 on success. An exception from any step is logged and answered with 0, and the steps
// done before it are not undone.
std::uint8_t PurchaseRowEditorBase::ResetFields(bool dateToday) {
    try {
        for (QLineEdit* field : fields_)
            field->clear();
        SetFieldDayNumber(EditPaiva, dateToday ? DateToDayNumber(QDate::currentDate()) : 0);
        InitDefaults();
        // Runs after the date and the defaults are set, so filling them does not count as a user's
        // change. The caption follows because it reads the cleared fields.
        ClearModified();
        UpdateCaption();
        return 1;
    } catch (...) {
        qCWarning(lcPurchasing) << "clearing the row editor" << objectName() << "failed";
        return 0;
    }
}

// Goes by Qt's modified flags, not by comparing values: text typed and then typed back still
// counts as a change.
std::uint8_t PurchaseRowEditorBase::IsModified() {
    for (const QLineEdit* field : fields_)
        if (field->isModified())
            return 1;
    return 0;
}

std::uint8_t PurchaseRowEditorBase::ValidateFields() {
    if (EditRyhma->text().isEmpty()) {
        SetInvalidField(EditRyhma);
        return 0;
    }
    // Text alone is not enough: a number that was typed but never resolved to a product leaves
    // productId_ at 0 and is refused here.
    if (EditTuotenumero->text().isEmpty() || productId_ == 0) {
        SetInvalidField(EditTuotenumero);
        return 0;
    }
    return 1;
}

void PurchaseRowEditorBase::ClearModified() {
    for (QLineEdit* field : fields_)
        field->setModified(false);
}

void PurchaseRowEditorBase::FocusFirstField() {
    Lookup().FocusStartField();
}

// Group "12" and number "345" give "Tuote : 12 345". Without a group the number is left out as
// well.
void PurchaseRowEditorBase::UpdateCaption() {
    QString caption = QStringLiteral("Tuote : ");
    if (!EditRyhma->text().isEmpty())
        caption += EditRyhma->text() + QLatin1Char(' ') + EditTuotenumero->text();
    setWindowTitle(caption);
}

void PurchaseRowEditorBase::SBToimittaClick() {
    ShowPicker(pickers_, ListWindowId::TUIL3Toimitta, [this] { return CreateSupplierPicker(this, QString(), 1); });
}

// The focused field decides what opens: the product list, the calendar or the supplier list. In
// any other field F5 does nothing.
void PurchaseRowEditorBase::MenuF5Click() {
    QWidget* focused = focusWidget();
    if (focused == EditRyhma || focused == EditTuotenumero || focused == EditTuotenimi) {
        // A row being changed keeps its product.
        if (NewMode == 1)
            Lookup().OpenProductList();
    } else if (focused == EditPaiva->Edit()) {
        EditPaiva->ShowCalendar();
    } else if (focused == EditToimittaja) {
        SBToimittaClick();
    }
}

void PurchaseRowEditorBase::MenuCtrlFClick() {
    if (NewMode == 1)
        Lookup().OpenSearchForm();
}

// Looks up a typed number only for a new row, and only if the text differs from what it was on
// entry.
void PurchaseRowEditorBase::EditTuotenumeroExit() {
    if (NewMode != 1 || EditTuotenumero->text() == numberOnEnter_)
        return;
    // Stored before the lookup, so if the lookup moves the focus and the field is left again, the
    // same number is not looked up twice.
    numberOnEnter_ = EditTuotenumero->text();
    Lookup().LookupTypedProduct();
}

void PurchaseRowEditorBase::EditPaivaEnter() {
    heldDate_ = DayNumberOfField(EditPaiva);
}

// Compares day numbers, not text, so the same day written in another form, such as "010327" and
// "01.03.27", clears the modified flag.
void PurchaseRowEditorBase::EditPaivaExit() {
    if (DayNumberOfField(EditPaiva) == heldDate_)
        EditPaiva->Edit()->setModified(false);
}

void PurchaseRowEditorBase::TakeSupplier(std::int32_t partyId, const QString& name, const QString& department) {
    EditToimittaja->setText(name);
    EditOsasto->setText(department);
    // setText clears the modified flag in Qt, so a picked supplier has to be marked as a change by
    // hand.
    EditToimittaja->setModified(true);
    EditOsasto->setModified(true);
    supplierId_ = partyId;
    // A disabled widget cannot take the focus, so the supplier field gets it when the quantity is
    // locked.
    if (NumMaara->isEnabled())
        NumMaara->setFocus();
    else
        EditToimittaja->setFocus();
}

void PurchaseRowEditorBase::ProductFound() {
    productId_ = Lookup().CurrentProduct().TuoteID;
}

// Handles the product lookup's messages. ProductFound stores the id before the caption is redrawn,
// and a message with another wParam is consumed without effect.
bool PurchaseRowEditorBase::event(QEvent* event) {
    if (WindowMessageEvent* message = AsWindowMessage(event); message && message->message() == UM_PRODUCTLOOKUP) {
        if (message->wParam == kProductLookupFilled) {
            ProductFound();
            UpdateCaption();
        } else if (message->wParam == kProductLookupSearchAccepted) {
            Lookup().AcceptSearchPick();
        }
        return true;
    }
    return TVEKEditdb::event(event);
}

bool PurchaseRowEditorBase::eventFilter(QObject* watched, QEvent* event) {
    const FieldFocus change = FieldFocusChange(event);
    if (change == FieldFocus::Entered) {
        if (watched == EditRyhma)
            Lookup().GroupFieldEnter();
        else if (watched == EditTuotenumero) {
            // The number is remembered after NumberFieldEnter, so any change that call makes to
            // the text is not taken for typing.
            Lookup().NumberFieldEnter();
            numberOnEnter_ = EditTuotenumero->text();
        } else if (watched == EditTuotenimi || watched == EditToimittaja || watched == EditOsasto)
            Lookup().NameFieldEnter();
        else if (watched == EditPaiva->Edit())
            EditPaivaEnter();
    } else if (change == FieldFocus::Left) {
        // Only the product number and the date need work on leaving; the other watched fields act
        // on entry alone.
        if (watched == EditTuotenumero)
            EditTuotenumeroExit();
        else if (watched == EditPaiva->Edit())
            EditPaivaExit();
    }
    return TVEKEditdb::eventFilter(watched, event);
}

// Two lists report here. The product list belongs to the lookup, which takes the pick itself,
// while the supplier list is held in pickers_.
void PurchaseRowEditorBase::PickAccepted(int pickCode) {
    if (pickCode == ListWindowId::TLPxTuotteet) {
        Lookup().AcceptListPick(0);
        return;
    }
    if (pickCode != ListWindowId::TUIL3Toimitta)
        return;
    // Read before ChildClosed releases the list. If no supplier row comes back, the cast below
    // gives null and the fields keep their text.
    const std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(pickers_.Get(pickCode));
    ChildClosed(pickCode);
    if (const auto* supplier = dynamic_cast<const DO3Sidos*>(picked.get()))
        TakeSupplier(supplier->RecordId, supplier->NIMI, supplier->NIMI2);
}

// Each list is closed by its owner: the lookup closes the product list, pickers_ releases the
// supplier list, and other window ids are ignored.
void PurchaseRowEditorBase::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TLPxTuotteet)
        Lookup().CloseProductList();
    else if (windowId == ListWindowId::TUIL3Toimitta)
        pickers_.Release(windowId);
}

} // namespace orvel
