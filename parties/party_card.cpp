/*
 * Runs the edit card shared by customers and suppliers. Pages are built with the row helpers,
 * AddReferenceRow enters each reference field under its kind, and FinishCard closes the building.
 * A changed code is resolved when its field is left: a lookup leads to AssignReference, and a miss
 * opens a picker whose choice returns through PickAccepted to AssignReference as well. The object
 * is then stored and the fields are shown again from what was stored. References with a SharedRef
 * are handled here, while the others go by kind through LookUp, MakePicker, TakeReference and
 * ReferenceText.
 */
#include "parties/party_card.h"

#include "core/message_presenter.h"
#include "core/settings_values.h"
#include "data/parties/party_business.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_tables_base.h"
#include "parties/key_number_prompt.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/help.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace orvel {

// Null clears the reference, and an object of another type leaves it as it was. The qualified
// Assign bypasses virtual dispatch, so just the DO3Sidosdet part is copied, and the source stays
// with the caller.
void TakePartyRef(std::unique_ptr<DO3Sidosdet>& ref, const DA3OrvelDbObj* object) {
    if (object == nullptr)
        ref.reset();
    else if (const auto* party = dynamic_cast<const DO3Sidosdet*>(object))
        DO3Sidosdet::EnsureRef(ref)->DO3Sidosdet::Assign(party);
}

// The card borrows the record, the group pointer and the business, so they have to outlive it. The
// business may be null; the code that draws or stores numbers checks for that.
PartyCard::PartyCard(QWidget* ownerList, std::uint8_t newMode, DO3Sidosdet* party, std::unique_ptr<DO3Sidoslaji>& group,
                     CBUS3Sidosdet* business, const PartyCardTexts& texts)
    : TVEK3Editdb(ownerList, newMode, party), party_(party), group_(group), business_(business), texts_(texts) {
    setObjectName(QString::fromLatin1(texts.cardName));
}

PartyCard::~PartyCard() {
    // The pickers go first, while the card they report to still has its members.
    pickers_.ReleaseAll();
}

// Call this once the pages are built, since it connects EditNimi and keeps the number field that
// ConfirmKeyAndNumber uses without a null check. The boxes and groups given here are the ones
// whose state counts as a change.
QAction* PartyCard::FinishCard(NumberEdit* numberField, std::initializer_list<const QCheckBox*> boxes,
                               std::initializer_list<const QButtonGroup*> groups) {
    numberField_ = numberField;
    choiceBoxes_.assign(boxes);
    choiceGroups_.assign(groups);
    MenuF5 =
        AddMenuItem(PopupForm, QStringLiteral("MenuF5"), QStringLiteral("&Valitse kenttään"), QKeySequence(Qt::Key_F5));
    QAction* clear = AddMenuItem(PopupForm, QString::fromLatin1(texts_.clearItemName),
                                 QString::fromUtf8(texts_.clearItemCaption), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // An action that sits only in a popup menu does not answer its shortcut while the menu is
    // closed, so both are added to the card as well.
    addAction(MenuF5);
    addAction(clear);
    MenuF5->setShortcutContext(Qt::WindowShortcut);
    clear->setShortcutContext(Qt::WindowShortcut);
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    connect(clear, &QAction::triggered, this, [this] { ClearPartyField(); });
    connect(PageForm, &QTabWidget::currentChanged, this, [this] { PageFormChange(); });
    connect(EditNimi, &QLineEdit::editingFinished, this, [this] { UpdateCaption(); });
    connect(BtnApua, &QPushButton::clicked, this, [] { ShowHelpContents(); });
    return clear;
}

QLineEdit* PartyCard::MakeEdit(QWidget* parent, const QString& name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    // The width follows the length with two characters to spare, up to 32: a length of 10 gives 12
    // characters, a length of 60 gives 32.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * std::min(maxLength + 2, 32));
    return edit;
}

QLineEdit* PartyCard::AddEdit(QWidget* parent, QGridLayout* grid, const QString& name, const QString& labelName,
                              const QString& caption, int maxLength) {
    QLineEdit* edit = MakeEdit(parent, name, maxLength);
    AddFieldRow(grid, labelName, caption, edit);
    return edit;
}

// Each new field is written through the row's edit pointer, so the caller's members are set once
// this returns.
void PartyCard::AddEdits(QWidget* parent, QGridLayout* grid, std::initializer_list<EditRow> rows) {
    for (const EditRow& row : rows)
        *row.edit = AddEdit(parent, grid, QString::fromLatin1(row.name), QString::fromLatin1(row.labelName),
                            QString::fromUtf8(row.caption), row.maxLength);
}

QLineEdit* PartyCard::AddCopy(QWidget* parent, QGridLayout* grid, const QString& name, const QString& caption) {
    QLineEdit* edit = AddEdit(parent, grid, name, QStringLiteral("Lbl") + name, caption, 30);
    // A copy only shows a name. It belongs to no reference kind, so IsModified passes over it as a
    // read-only field.
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

PartyCard::Columns PartyCard::SplitPage(QWidget* page) {
    auto* grid = new QGridLayout(page);
    Columns columns{new QWidget(page), new QWidget(page), nullptr, nullptr};
    columns.l = new QGridLayout(columns.left);
    columns.r = new QGridLayout(columns.right);
    grid->addWidget(columns.left, 0, 0, Qt::AlignTop);
    grid->addWidget(columns.right, 0, 1, Qt::AlignTop);
    // The empty second row takes the spare height and keeps both columns at the top.
    grid->setRowStretch(1, 1);
    return columns;
}

// The definition is kept by address in rows_, so it has to live as long as the card, not in a
// temporary. Its kind is the key to the row, the field and the name label, and must be unique on
// the card. It must not be 0, which KindOfField returns for no field and ShowReferences takes as
// all fields.
QLineEdit* PartyCard::AddReferenceRow(QWidget* page, QGridLayout* grid, const ReferenceRow& def, QLabel** view) {
    auto* row = new QWidget(page);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLineEdit* edit = MakeEdit(row, QString::fromLatin1(def.editName), def.maxLength);
    if (def.mask != nullptr)
        SetPictureMask(edit, QString::fromLatin1(def.mask));
    // The width stops at 18 characters: a length of 5 gives 9, a length of 40 gives 14 + 4. A
    // party field, which holds a name, has this limit lifted below.
    edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * (std::min(def.maxLength, 14) + 4));
    auto* button = new QToolButton(row);
    button->setObjectName(QString::fromLatin1(def.buttonName));
    button->setText(QStringLiteral("…"));
    if (def.hint != nullptr)
        button->setToolTip(QString::fromUtf8(def.hint));
    // Without focus of its own the button leaves the field focused when clicked, so the click does
    // not count as leaving the field and trigger a lookup before the picker opens.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(edit);
    layout->addWidget(button);
    if (def.viewName != nullptr) {
        auto* name = new QLabel(row);
        name->setObjectName(QString::fromLatin1(def.viewName));
        name->setMinimumWidth(edit->fontMetrics().averageCharWidth() * texts_.referenceViewChars);
        layout->addWidget(name, 1);
        views_[def.kind] = name;
        if (view != nullptr)
            *view = name;
    }
    // A party is chosen with the picker and not typed, so the field is read-only; ResolveCodeField
    // skips it for the same reason.
    if (def.partyField) {
        edit->setReadOnly(true);
        edit->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    AddFieldRow(grid, QStringLiteral("Lbl") + QString::fromLatin1(def.editName), QString::fromUtf8(def.caption), row)
        ->setBuddy(edit);
    rows_[def.kind] = &def;
    fields_[def.kind] = edit;
    // The event filter reports entry and exit, on which the resolving of typed codes depends.
    edit->installEventFilter(this);
    const int kind = def.kind;
    connect(button, &QToolButton::clicked, this, [this, kind] { BrowseReference(kind); });
    return edit;
}

// ---- the slots of the edit dialog

void PartyCard::ResetRecord(std::uint8_t clearObject) {
    TVEK3Editdb::ResetRecord(clearObject);
    // The number taken in the prompt is stored only on a reset with 1, after the base has done its
    // part.
    if (clearObject == 1)
        StoreTakenNumber();
}

// Puts the choices into one string in the order given to FinishCard. A checked box, an unchecked
// box and a group with button 2 chosen give 102; a group with no choice adds -1.
QString PartyCard::ChoiceState() const {
    QString state;
    for (const QCheckBox* box : choiceBoxes_)
        state += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    for (const QButtonGroup* group : choiceGroups_)
        state += QString::number(group->checkedId());
    return state;
}

// Read-only copies of the names do not count; a party field does.
std::uint8_t PartyCard::IsModified() {
    const auto edits = findChildren<QLineEdit*>();
    for (const QLineEdit* edit : edits)
        if (edit->isModified() && (!edit->isReadOnly() || KindOfField(edit) != 0))
            return 1;
    // Choices are compared with the state at the last ClearModified, so a box checked and
    // unchecked again is no change.
    return ChoiceState() != loadedChoices_ ? 1 : 0;
}

// Sets the new baseline for IsModified. It belongs after the loading of the fields, because
// ShowReference leaves each field it fills marked as modified.
void PartyCard::ClearModified() {
    const auto edits = findChildren<QLineEdit*>();
    for (QLineEdit* edit : edits)
        edit->setModified(false);
    loadedChoices_ = ChoiceState();
}

void PartyCard::FocusFirstField() {
    PageForm->setCurrentIndex(0);
    EditNimi->setFocus();
}

void PartyCard::UpdateCaption() {
    setWindowTitle(QString::fromUtf8(texts_.captionPrefix) + EditNimi->text());
}

// Returns 0 when the card has a number and an alphabet key, and 1 to stop. The prompt appears only
// if the name differs from the one in the record, but both checks at the end run in either case.
int PartyCard::ConfirmKeyAndNumber() {
    // A save can come while the cursor is still in a code field, so the typed code is resolved
    // before anything is checked.
    FlushPendingExit();
    const auto shownNumber = [this] { return static_cast<std::int32_t>(numberField_->Value()); };
    if (EditNimi->text() != party_->NIMI) {
        // A card without a number is offered one by the business. If there is still none above 0,
        // the prompt is not shown and the answer is 1.
        std::int32_t number = shownNumber();
        if (number == 0 && business_ != nullptr)
            number = business_->PeekNumber();
        if (number <= 0)
            return 1;
        TUIP3Aakkosno prompt(this, QString::fromUtf8(texts_.keyNumberCaption), QStringLiteral("Aakkostustekijä"), 30,
                             QString::fromUtf8(texts_.numberLabel), NewMode == 1 ? 0 : 1);
        prompt.SetKey(EditNimi->text());
        prompt.SetNumber(number);
        if (prompt.exec() != QDialog::Accepted)
            return 1;
        AlphaKey = prompt.GetKey().toUpper();
        // The comparison has to come before SetValue, after which the two are equal. With 0 on the
        // card and 1042 accepted, TakenNumber becomes 1042; a party that keeps its number 500
        // leaves it alone.
        if (prompt.GetNumber() != shownNumber())
            TakenNumber = prompt.GetNumber();
        numberField_->SetValue(prompt.GetNumber(), true);
    }
    // shownNumber reads the field anew at each call, so this sees the number the prompt has just
    // set.
    if (shownNumber() == 0) {
        ShowPlainMessage(QString::fromUtf8(texts_.numberMissing));
        return 1;
    }
    if (AlphaKey.isEmpty()) {
        ShowPlainMessage(QStringLiteral("Aakkostustunnus puuttuu"));
        return 1;
    }
    return 0;
}

void PartyCard::StoreTakenNumber() {
    if (TakenNumber != 0 && business_ != nullptr)
        business_->StoreUsedNumber(TakenNumber);
    // Clearing the number keeps the next reset from storing it again.
    TakenNumber = 0;
}

// ---- the reference fields

const ReferenceRow* PartyCard::RowOf(int kind) const {
    return rows_.value(kind, nullptr);
}

QLineEdit* PartyCard::ReferenceField(int kind) const {
    return fields_.value(kind, nullptr);
}

int PartyCard::KindOfField(const QWidget* field) const {
    // Null is a possible argument, since focusWidget gives null when no child has had the focus;
    // it yields 0 like an unknown field.
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        if (field != nullptr && it.value() == field)
            return it.key();
    return 0;
}

void PartyCard::ShowReferences(int kind) {
    if (kind != 0) {
        ShowReference(kind);
        return;
    }
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
        ShowReference(it.key());
}

void PartyCard::ShowReference(int kind) {
    QLineEdit* field = ReferenceField(kind);
    if (field == nullptr)
        return;
    // AddReferenceRow fills rows_ and fields_ together, so a kind that has a field also has a row.
    const SharedRef shared = RowOf(kind)->shared;
    const auto [code, name] = shared != SharedRef::None ? SharedText(shared) : ReferenceText(kind);
    field->setText(code);
    // setText clears the modified flag in Qt. It is set again here so that a reference changed by
    // a pick or a lookup counts as an edit.
    field->setModified(true);
    if (QLabel* view = views_.value(kind, nullptr))
        view->setText(name);
    // When the field shown is the one being edited, the text remembered at entry follows.
    // Otherwise the next exit would take the new code for typed text and look it up again.
    if (field == enteredField_)
        enteredText_ = code;
}

void PartyCard::ResolveCodeField(int kind) {
    const ReferenceRow* row = RowOf(kind);
    if (row == nullptr || row->partyField)
        return;
    const QString text = ReferenceField(kind)->text().trimmed();
    // An empty field removes the reference. In a numeric field 0 does the same, as does text that
    // is no number, because toInt gives 0 for it.
    if (text.isEmpty() || (row->numeric && text.toInt() == 0)) {
        AssignReference(kind, nullptr, false);
        return;
    }
    std::unique_ptr<DA3OrvelDbObj> found;
    try {
        found = row->shared != SharedRef::None ? SharedLookUp(row->shared, text) : LookUp(kind, text);
    } catch (const std::exception&) {
        // A code that cannot be read is one to pick.
        found.reset();
    }
    // A code that finds nothing opens the picker with the typed text as its starting point, and
    // the stored reference stays until something is picked.
    if (found)
        AssignReference(kind, std::move(found), false);
    else
        BrowseReference(kind);
}

void PartyCard::AssignReference(int kind, std::unique_ptr<DA3OrvelDbObj> object, bool focus) {
    if (const ReferenceRow* row = RowOf(kind); row != nullptr && row->shared != SharedRef::None)
        TakeShared(row->shared, object.get());
    else
        TakeReference(kind, object.get());
    // The object is freed here, so the Take functions must copy what they need and not keep the
    // pointer.
    object.reset();
    // Focus comes before showing: entry remembers the old text, and ShowReference then replaces it
    // with the new code.
    if (focus) {
        if (QLineEdit* field = ReferenceField(kind))
            field->setFocus();
    }
    ShowReferences(kind);
}

void PartyCard::BrowseReference(int kind) {
    const ReferenceRow* row = RowOf(kind);
    if (row == nullptr)
        return;
    QLineEdit* field = ReferenceField(kind);
    // The focus goes back to the field even if it was just left. PickAccepted needs it there to
    // tell apart fields that share a picker.
    field->setFocus();
    const int pickId = row->pickId;
    // Fields that share a picker (the layouts, the parties) each want it
    // located and filtered for themselves.
    if (pickers_.Get(pickId) != nullptr && pickerKinds_.value(pickId) != kind)
        pickers_.Release(pickId);
    const QString text = field->text().trimmed();
    QWidget* picker = ShowPicker(pickers_, pickId, [&] {
        // The kind is noted as the picker is built, so that a later request from another field
        // with the same pick id can tell that this picker is not its own.
        pickerKinds_[pickId] = kind;
        return row->shared != SharedRef::None ? SharedPicker(row->shared, text) : MakePicker(kind, text);
    });
    if (picker != nullptr)
        picker->activateWindow();
}

void PartyCard::MenuF5Click() {
    // A focused widget that is no reference field gives kind 0, and the key then does nothing.
    if (const int kind = KindOfField(focusWidget()); kind != 0)
        BrowseReference(kind);
}

void PartyCard::ClearPartyField() {
    const int kind = KindOfField(focusWidget());
    // Only party fields are cleared this way. They are read-only, while a code field is cleared by
    // emptying it and leaving it.
    if (const ReferenceRow* row = RowOf(kind); row != nullptr && row->partyField)
        AssignReference(kind, nullptr, false);
}

// ---- the references of every party

std::pair<QString, QString> PartyCard::SharedText(SharedRef ref) {
    // Gives the code and the name as shown. The group comes from group_ and the rest from the
    // party record, the same places TakeShared writes to. A reference for which LiveRef gives null
    // yields two empty texts.
    DO3Sidosdet& p = *party_;
    switch (ref) {
    case SharedRef::Group:
        if (auto* g = LiveRef(group_))
            return {QString::number(g->SIDOSLAJITUNNUS), g->SIDOSLAJINIMI};
        break;
    case SharedRef::PaymentTerms:
        if (auto* t = LiveRef(p.PaymentTerms))
            return {t->MAKSEHTOTUNNUS, t->MAKSEHTOTEXT};
        break;
    case SharedRef::Currency:
        if (auto* v = LiveRef(p.Currency))
            return {v->VALUUTTATUNNUS, v->VALUUTTANIMI};
        break;
    case SharedRef::DeliveryMethod:
        if (auto* m = LiveRef(p.DeliveryMethod))
            return {m->TOIMTAPATUNNUS, m->TOIMTAPATEXT};
        break;
    case SharedRef::DeliveryTerms:
        if (auto* t = LiveRef(p.DeliveryTerms))
            return {t->TOIMEHTOTUNNUS, t->TOIMEHTOTEXT};
        break;
    case SharedRef::VatCode:
        if (auto* v = LiveRef(p.VatCode))
            return {QString::number(v->ALVTUNNUS), v->ALVKUVAUS};
        break;
    case SharedRef::Account:
        if (auto* a = LiveRef(p.Account))
            return {QString::number(a->TILINO), a->TILINIMI};
        break;
    case SharedRef::None:
        break;
    }
    return {};
}

std::unique_ptr<DA3OrvelDbObj> PartyCard::SharedLookUp(SharedRef ref, const QString& text) const {
    // Only the group, the VAT code and the account are sought by number; the others use the text.
    // Groups are sought within the card's party type and accounts within AccountingPeriodId.
    const std::int32_t number = text.trimmed().toInt();
    switch (ref) {
    case SharedRef::Group:
        return CDAO3Sidoslaji::FindByCode(static_cast<std::int16_t>(number), texts_.partyType, 0);
    case SharedRef::PaymentTerms:
        return ReadMaksehtoByCode(text, 0);
    case SharedRef::Currency:
        return ReadValuuttaByCode(text, 0);
    case SharedRef::DeliveryMethod:
        return ReadToimtapaByCode(text, 0);
    case SharedRef::DeliveryTerms:
        return ReadToimehtoByCode(text, 0);
    case SharedRef::VatCode:
        return ReadAlvkoodiByCode(static_cast<std::int16_t>(number), 0);
    case SharedRef::Account:
        return ReadKptiliByNumber(AccountingPeriodId, number, 0);
    case SharedRef::None:
        break;
    }
    return nullptr;
}

QWidget* PartyCard::SharedPicker(SharedRef ref, const QString& text) {
    // Text that is no number becomes 0, so the numeric pickers are still opened from an empty
    // field.
    const std::int32_t number = text.toInt();
    switch (ref) {
    case SharedRef::Group:
        return texts_.partyType == PartyType::Supplier
                   ? CreateSupplierGroupPicker(this, static_cast<std::int16_t>(number))
                   : CreateCustomerGroupPicker(this, static_cast<std::int16_t>(number));
    case SharedRef::PaymentTerms:
        return CreatePaymentTermsPicker(this, text);
    case SharedRef::Currency:
        return CreateCurrencyPicker(this, text);
    case SharedRef::DeliveryMethod:
        return CreateDeliveryMethodPicker(this, text);
    case SharedRef::DeliveryTerms:
        return CreateDeliveryTermsPicker(this, text);
    case SharedRef::VatCode:
        return CreateVatCodePicker(this, static_cast<std::int16_t>(number));
    case SharedRef::Account:
        return CreateAccountPicker(this, number, 0);
    case SharedRef::None:
        break;
    }
    return nullptr;
}

// AssignReference passes null here for an emptied field. A new SharedRef needs a case here as well
// as in SharedText, SharedLookUp and SharedPicker, or its choice would be lost.
void PartyCard::TakeShared(SharedRef ref, const DA3OrvelDbObj* source) {
    DO3Sidosdet& p = *party_;
    switch (ref) {
    case SharedRef::Group:
        TakeRef(group_, source);
        break;
    case SharedRef::PaymentTerms:
        TakeRef(p.PaymentTerms, source);
        break;
    case SharedRef::Currency:
        TakeRef(p.Currency, source);
        break;
    case SharedRef::DeliveryMethod:
        TakeRef(p.DeliveryMethod, source);
        break;
    case SharedRef::DeliveryTerms:
        TakeRef(p.DeliveryTerms, source);
        break;
    case SharedRef::VatCode:
        TakeRef(p.VatCode, source);
        break;
    case SharedRef::Account:
        TakeRef(p.Account, source);
        break;
    case SharedRef::None:
        break;
    }
}

// The field a pick goes to: the one field of the picker, or, for a shared
// picker, the focused field of it.
void PartyCard::PickAccepted(int pickCode) {
    QWidget* picker = pickers_.Get(pickCode);
    if (picker == nullptr)
        return;
    QList<int> kinds;
    for (const ReferenceRow* row : std::as_const(rows_))
        if (row->pickId == pickCode)
            kinds << row->kind;
    // With a single field on the picker the focus does not matter. With several, for example kinds
    // 3, 4 and 5, the pick goes to 4 only if that field has the focus, and to none if the focus is
    // elsewhere. focusWidget still names the card's field while the picker window is active.
    int kind = kinds.size() == 1 ? kinds.first() : 0;
    if (kinds.size() > 1) {
        const int focused = KindOfField(focusWidget());
        kind = kinds.contains(focused) ? focused : 0;
    }
    if (kind != 0) {
        if (std::unique_ptr<DA3OrvelDbObj> row = ReadPickedRow(picker))
            AssignReference(kind, std::move(row), true);
    }
    // The picker is released only after its row has been read, and also when no field took the
    // pick.
    ChildClosed(pickCode);
}

void PartyCard::ChildClosed(int windowId) {
    pickers_.Release(windowId);
    // The kind is forgotten along with the picker, so a later picker is not compared with an old
    // entry.
    pickerKinds_.remove(windowId);
}

// The exits of the code fields: remember the text on entry, resolve on a
// changed exit. Leaving for another window (a picker, a message) is no exit.
bool PartyCard::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field != nullptr && KindOfField(field) != 0) {
        const FieldFocus change = FieldFocusChange(event);
        if (change == FieldFocus::Entered) {
            enteredField_ = field;
            enteredText_ = field->text();
        } else if (change == FieldFocus::Left) {
            FlushPendingExit();
        }
    }
    // The filter only watches; the event goes on to the base in every case.
    return TVEK3Editdb::eventFilter(watched, event);
}

void PartyCard::FlushPendingExit() {
    QLineEdit* field = enteredField_;
    if (field == nullptr)
        return;
    // The field is cleared before resolving, because resolving may open a picker and move the
    // focus, which would lead back here for the same exit.
    enteredField_ = nullptr;
    // An unchanged text starts no lookup, so moving through the fields opens no pickers.
    if (field->text() != enteredText_) {
        enteredText_ = field->text();
        ResolveCodeField(KindOfField(field));
    }
}

} // namespace orvel
