/*
 * Lists the payments received for one invoice and lets the user correct or delete them in an
 * editor. The list is constructed, then opened with OpenView, then given an invoice with
 * ShowInvoice, which filters the rows and can be called again for another invoice. The list window
 * owns one Record that its editor works on through a pointer: loading reads the current row into
 * Record and the editor's fields show it, and saving stores Record after the fields have been
 * written back. The editor keeps recomputing the difference between the paid amount and its
 * entries, and saving goes no further while that difference is not zero at two decimals.
 */
#include "sales_windows/ledger/received_payments_window.h"

#include "core/bank_accounts.h"
#include "core/format_masks.h"
#include "core/message_catalogue.h"
#include "core/money.h"
#include "data/frames/older_table.h"
#include "platform/store/store_error.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_columns.h"
#include "platform/ui/number_text.h"
#include "sales/ledger/received_payment_rules.h"
#include "sales/ledger/received_payment_search.h"
#include "sales/ledger/received_payment_store.h"
#include "sales/sales_logging.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/grid_frames.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace orvel {

namespace {

// Six digits cover 0 to 999999, the same range that Tosite % 1000000 leaves in the editor's
// voucher field.
constexpr int kVoucherDigits = 6;

// The voucher number, currency and account shown in the grid are not read as such: all three are
// worked out from the stored Tosite and Pankkitili together.
ReceivedPaymentShown ShownOfRow(const GridRowValues& row) {
    return ReceivedPaymentShownOf(row.Field(QStringLiteral("Tosite")).ToInt(),
                                  row.Field(QStringLiteral("Pankkitili")).ToInt());
}

// Makes a column whose cells are computed from the row instead of read from a field of the same
// name. The caller's function picks which part of the shown values the column displays.
GridColumn ShownColumn(const QString& field, const QString& caption, int pixels,
                       std::function<store::Value(const ReceivedPaymentShown&)> value) {
    GridColumn column = PixelColumn(field, caption, pixels);
    // The function is moved into the closure, so the column carries its own copy and does not
    // depend on the caller's argument staying alive.
    column.compute = [value = std::move(value)](const GridRowValues& row) { return value(ShownOfRow(row)); };
    // Names the stored fields that compute needs, since the column's own name does not tell which
    // ones they are. It has to stay in step with what ShownOfRow reads.
    column.reads = QStringList{QStringLiteral("Tosite"), QStringLiteral("Pankkitili")};
    return column;
}

} // namespace

// ---- the view

TMyynsuorView::TMyynsuorView(QWidget* ownerList, TVEK1Database* database)
    : TVEK1Tablelist(ownerList), Database(database) {
    setObjectName(QStringLiteral("TMyynsuorView"));
    setWindowTitle(QStringLiteral("Myyntisuoritukset"));
    // The real cause goes to the log and SilentAbort replaces it, so whoever creates the window
    // meets one exception type for every std::exception raised here.
    try {
        view_ = std::make_unique<TDV1AMyynsuor>(database, false);
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "binding the payments received to their database:" << error.what();
        throw SilentAbort();
    }
    // Table only borrows the table that view_ owns, so neither it nor the grid bound to it may be
    // used once view_ is gone.
    Table = view_->VEKTable;

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* header = new QHBoxLayout;
    ViewNimi = MakeViewField(central, QStringLiteral("ViewNimi"), 30);
    ViewLaskuno = MakeViewField(central, QStringLiteral("ViewLaskuno"), 10);
    // Ten digits are enough for the largest 32-bit invoice number, 2147483647.
    ViewLaskuno->setMinimumWidth(ViewLaskuno->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    auto* customer = new QLabel(QStringLiteral("Asiakas"), central);
    customer->setObjectName(QStringLiteral("LblNimi"));
    customer->setBuddy(ViewNimi);
    auto* invoice = new QLabel(QStringLiteral("Laskunumero"), central);
    invoice->setObjectName(QStringLiteral("LblLaskuno"));
    invoice->setBuddy(ViewLaskuno);
    header->addWidget(customer);
    header->addWidget(ViewNimi, 1);
    header->addSpacing(12);
    header->addWidget(invoice);
    header->addWidget(ViewLaskuno);
    layout->addLayout(header);

    Grid = new TVEK2FRGrid(central);
    GridColumn voucher = ShownColumn(QStringLiteral("Tositeno"), QStringLiteral("Tositeno"), 50,
                                     [](const ReceivedPaymentShown& shown) { return store::Value(shown.Tositeno); });
    voucher.alignment = Qt::AlignRight | Qt::AlignVCenter;
    voucher.titleAlignment = Qt::AlignRight;
    Grid->AddGridColumn(std::move(voucher));
    GridColumn invoiceNo = PixelColumn(QStringLiteral("Laskuno"), QStringLiteral("Laskuno"), 50);
    invoiceNo.titleAlignment = Qt::AlignRight;
    Grid->AddGridColumn(std::move(invoiceNo));
    Grid->AddGridColumn(PixelColumn(QStringLiteral("Kirjauspaiva"), QStringLiteral("Kirjauspäivä"), 74));
    GridColumn paid = PixelColumn(QStringLiteral("Maksettu"), QStringLiteral("Maksettu"), 90);
    paid.format = ColumnFormat::Fixed(2);
    paid.titleAlignment = Qt::AlignRight;
    Grid->AddGridColumn(std::move(paid));
    Grid->AddGridColumn(ShownColumn(QStringLiteral("Valuutta"), QStringLiteral("Val."), 30,
                                    [](const ReceivedPaymentShown& shown) { return store::Value(shown.Valuutta); }));
    Grid->AddGridColumn(ShownColumn(QStringLiteral("Tilino"), QStringLiteral("Tilino"), 140,
                                    [](const ReceivedPaymentShown& shown) { return store::Value(shown.Tilino); }));
    layout->addWidget(Grid, 1);
    setCentralWidget(central);

    // Rows are corrected or deleted here, never added.
    ShowEditing(true);
    MenuMLisaa->setVisible(false);
    MenuMLisaa->setEnabled(false);
    TBLisaa->setVisible(false);
    resize(560, 320);
}

TMyynsuorView::~TMyynsuorView() {
    // view_ is a member and is destroyed before the QWidget base deletes its child widgets, the
    // grid among them. Unbinding here keeps the grid from pointing at a table that no longer
    // exists.
    if (Grid != nullptr)
        Grid->SetDataSet(nullptr);
    // An exception that escapes a destructor ends the program, so a failure to clear the filter is
    // only logged.
    try {
        if (view_ && view_->VEKTable->Active())
            view_->ClearFilter();
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "clearing the filter of the payments received:" << error.what();
    }
}

void TMyynsuorView::InitWindow() {
    // Set before the base set-up runs, so that the set-up already finds this window's own id.
    WindowId = ListWindowId::TMyynsuorView;
    TVEK1Tablelist::InitWindow();
}

void TMyynsuorView::OpenView() {
    // The table is opened before anything is bound to it. If this throws, the grid stays unbound
    // and the window set-up below does not run.
    view_->OpenTable();
    // Bound here rather than by AttachGrid, which would make the grid the
    // central widget and drop the invoice fields above it.
    Grid->SetDataSet(Table);
    InitWindow();
    UpdateMenuState();
}

void TMyynsuorView::ShowInvoice(const SalesKeyRecord& key) {
    // Kept because SearchByCode passes it on, so that a voucher is looked up for the invoice on
    // show.
    invoice_ = key.Lasku;
    ViewLaskuno->setText(QString::number(key.Lasku));
    ViewNimi->setText(KeyLaskunimi(key));
    // The filter goes on before the reload, so the grid is filled from this invoice's rows and not
    // from those shown before.
    view_->ApplyIntFilter(QStringLiteral("Laskuno"), key.Lasku);
    Grid->Reload();
    UpdateMenuState();
}

// Asks for a voucher number as the user sees it, turns it into the full stored voucher number, and
// moves the table and then the grid to that row. A cancelled prompt, an empty answer or a number
// that is not found leaves the current row where it is, without a message.
void TMyynsuorView::SearchByCode() {
    // The seed is used once: it is cleared before the prompt opens, so a later search does not
    // start with the same text.
    QString text = SearchSeed;
    SearchSeed.clear();
    OwnWindowScope scope(this);
    if (!RunSearchPrompt(this, QStringLiteral("Haetaan tosite"), QStringLiteral("Anna tosite"), kVoucherDigits, text,
                         0) ||
        text.isEmpty())
        return;
    // Only store errors are shown as table messages here; any other exception passes to the
    // caller.
    try {
        const std::optional<std::int32_t> voucher = FindReceivedPaymentVoucher(Database, invoice_, text.toInt());
        if (!voucher)
            return;
        view_->GotoNearestInt(QStringLiteral("TOSITE"), *voucher);
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        return;
    }
    // The search moved the table's cursor, and the grid has to be told to follow it. The early
    // returns above skip this because no move was completed.
    Grid->FollowCursor();
}

void TMyynsuorView::GetRecordTitle(QString& title) {
    title = view_->Caption;
}

int TMyynsuorView::DeleteCurrent() {
    return view_->DeleteRecord();
}

// ---- the view with its editor

TMyynsuorBase::TMyynsuorBase(QWidget* ownerList, TVEK1Database* database) : TMyynsuorView(ownerList, database) {
    setObjectName(QStringLiteral("TMyynsuorBase"));
}

// The editor receives a pointer to this window's Record and not a copy, so Record must outlive the
// editor. Ownership of the editor itself passes to ShowEditor.
void TMyynsuorBase::OpenEditor(std::uint8_t isNew) {
    auto editor = std::make_unique<TMyynsuorEdit>(this, isNew, &Record);
    if (isNew == 1) {
        // A new payment must not start from the values of the row that was edited last.
        Record.Clear();
        editor->UpdateCaption();
    }
    ShowEditor(std::move(editor));
}

int TMyynsuorBase::LoadEditor() {
    return LoadEditorRecord(Editor, [this] {
        // Emptied before the read, so that a read that fails or fills only some fields leaves
        // nothing of an earlier row behind.
        Record.Clear();
        return View().EditReadInto(&Record);
    });
}

// Stores what is in Record. The mode arrives as a number, and only 1 makes StoreReceivedPayment
// treat the row as new; other values mean an update.
int TMyynsuorBase::SaveEditor() {
    return SaveEditorRecord(Editor,
                            [this](std::uint8_t isNew) { return StoreReceivedPayment(View(), Record, isNew == 1); });
}

// ---- the editor

TMyynsuorEdit::TMyynsuorEdit(QWidget* ownerList, std::uint8_t newMode, COB1Myynsuor* record)
    : TVEK2Editdb(ownerList, newMode) {
    // Row() casts this object back with a static_cast, so the record set here must be a
    // COB1Myynsuor.
    SetRecordObject(record);
    setObjectName(QStringLiteral("TMyynsuorEdit"));
    PageForm->setTabText(0, QStringLiteral("Suoritus"));
    const TwoColumnPage page = MakeTwoColumnPage(TabSivu1);
    QGridLayout* left = page.left;
    QGridLayout* right = page.right;

    NumTosite = MakeViewField(TabSivu1, QStringLiteral("NumTosite"), 10);
    NumLaskuno = MakeViewField(TabSivu1, QStringLiteral("NumLaskuno"), 10);
    EditMaksupaiva = MakePromptDateField(TabSivu1, QStringLiteral("EditMaksupaiva"));
    EditKirjauspaiva = MakePromptDateField(TabSivu1, QStringLiteral("EditKirjauspaiva"));
    AddFieldRow(left, QStringLiteral("LblTosite"), QStringLiteral("Tosite"), NumTosite);
    AddFieldRow(left, QStringLiteral("LblLaskuno"), QStringLiteral("Laskunumero"), NumLaskuno);
    AddFieldRow(left, QStringLiteral("LblMaksupaiva"), QStringLiteral("Maksupäivä"), EditMaksupaiva);
    AddFieldRow(left, QStringLiteral("LblKirjauspaiva"), QStringLiteral("Kirjauspäivä"), EditKirjauspaiva);
    // The helper is given the address of the member pointer and fills it in. NumMaksettu must not
    // be used above this call, and the same holds for the money fields of the right-hand column.
    AddMoneyFieldRows(
        left, TabSivu1, kFieldNumberLimit,
        {{&NumMaksettu, QStringLiteral("NumMaksettu"), QStringLiteral("LblMaksettu"), QStringLiteral("Maksettu")}});

    // A new payment starts on the first choice of each.
    RGValuutta =
        AddRadioChoiceBox(left, TabSivu1, QStringLiteral("GBValuutta"), QStringLiteral("Suoritusvaluutta"),
                          QStringLiteral("RGValuutta"), {QStringLiteral("FIM"), QStringLiteral("EUR")}, 1, this)
            .group;
    // Id 0 is FIM and id 1 is EUR. ObjectToFields and FieldsToObject translate between these ids
    // and PaidInEuros, so the order of the two texts matters.
    CheckRadio(RGValuutta, 0);
    RGPankkitili =
        AddRadioChoiceBox(left, TabSivu1, QStringLiteral("GBPankkitili"),
                          QStringLiteral("Maksettu summa kirjataan pankkitilille"), QStringLiteral("RGPankkitili"),
                          BankAccountTexts() << QStringLiteral("Kassa") << QStringLiteral("Luottotappiot")
                                             << QStringLiteral("Muu kirjaustili"),
                          1, this)
            .group;
    // The checked id is stored as the row's Pankkitili, so the order of the choices is part of the
    // stored data: the bank accounts come first, then the three fixed choices. Reordering them
    // would give existing rows another meaning.
    CheckRadio(RGPankkitili, 0);
    left->setRowStretch(left->rowCount(), 1);

    NumKirtili = MakeViewField(TabSivu1, QStringLiteral("NumKirtili"), 10);
    AddFieldRow(right, QStringLiteral("LblKirtili"), QStringLiteral("Kirjaustili"), NumKirtili);
    AddMoneyFieldRows(
        right, TabSivu1, kFieldNumberLimit,
        {{&NumMyynsaat, QStringLiteral("NumMyynsaat"), QStringLiteral("LblMyynsaat"), QStringLiteral("Myyntisaatavat")},
         {&NumKassalen, QStringLiteral("NumKassalen"), QStringLiteral("LblKassalen"), QStringLiteral("Kassa-alennus")},
         {&NumKorko, QStringLiteral("NumKorko"), QStringLiteral("LblKorko"), QStringLiteral("Korko")},
         {&NumKurssiero, QStringLiteral("NumKurssiero"), QStringLiteral("LblKurssiero"), QStringLiteral("Kurssiero")},
         {&NumPerkulut, QStringLiteral("NumPerkulut"), QStringLiteral("LblPerkulut"), QStringLiteral("Perintäkulut")}});
    NumMuutili = new QLineEdit(TabSivu1);
    NumMuutili->setObjectName(QStringLiteral("NumMuutili"));
    // The mask has eight positions, and even 99999999 fits an int, so the toInt in FieldValues
    // cannot overflow on a full field.
    SetPictureMask(NumMuutili, QStringLiteral("99999999"));
    NumMuutili->setMaximumWidth(NumMuutili->fontMetrics().horizontalAdvance(QString(12, QLatin1Char('0'))));
    AddFieldRow(right, QStringLiteral("LblMuutili"), QStringLiteral("Muu tili"), NumMuutili);
    AddMoneyFieldRows(right, TabSivu1, kFieldNumberLimit,
                      {{&NumMuusumma, QStringLiteral("NumMuusumma"), QStringLiteral("LblMuusumma"),
                        QStringLiteral("Muu tilin summa")}});
    ViewVienero = MakeViewField(TabSivu1, QStringLiteral("ViewVienero"), 15);
    ViewVienero->setAlignment(Qt::AlignRight);
    AddFieldRow(right, QStringLiteral("LblVienero"), QStringLiteral("Vientien erotus"), ViewVienero);
    right->setRowStretch(right->rowCount(), 1);

    // Leaving the paid amount, and entering an entry, show the difference again.
    connect(NumMaksettu, &QLineEdit::editingFinished, this, [this] { Recalculate(); });
    // These six fields are watched for focus so that the difference is brought up to date when the
    // user enters one. The casts only give the list a single element type.
    for (QLineEdit* entry : {static_cast<QLineEdit*>(NumMyynsaat), static_cast<QLineEdit*>(NumKassalen),
                             static_cast<QLineEdit*>(NumKorko), static_cast<QLineEdit*>(NumKurssiero),
                             static_cast<QLineEdit*>(NumPerkulut), static_cast<QLineEdit*>(NumMuusumma)})
        entry->installEventFilter(this);
    connect(EditMaksupaiva->Edit(), &QLineEdit::editingFinished, this, [this] { EditMaksupaivaExit(); });
    UpdateCaption();
}

bool TMyynsuorEdit::eventFilter(QObject* watched, QEvent* event) {
    // The cast limits this to number fields, so a focus change in another watched object does not
    // recalculate. The event is not consumed here, and the base class still decides what becomes
    // of it.
    if (event->type() == QEvent::FocusIn && qobject_cast<NumberEdit*>(watched) != nullptr)
        Recalculate();
    return TVEK2Editdb::eventFilter(watched, event);
}

// When the payment date is left, BookingDateAfterPaymentDate decides from both dates what the
// booking date should be, and the field is touched only if that differs from what it holds.
void TMyynsuorEdit::EditMaksupaivaExit() {
    const int payment = DayNumberOfField(EditMaksupaiva);
    const int booking = DayNumberOfField(EditKirjauspaiva);
    const int after = BookingDateAfterPaymentDate(payment, booking);
    if (after != booking) {
        SetFieldDayNumber(EditKirjauspaiva, after);
        // QLineEdit clears its modified flag when text is set from code. Setting it again lets
        // IsModified see that the booking date has changed.
        EditKirjauspaiva->Edit()->setModified(true);
    }
}

// Recalculate, ValidateFields and FieldsToObject all take their values from here, so what is
// checked is also what gets stored. Empty or non-numeric invoice and account texts become 0. The
// currency and the bank choice are not included; FieldsToObject reads those two from the radio
// groups.
ReceivedPaymentValues TMyynsuorEdit::FieldValues() const {
    ReceivedPaymentValues values;
    values.Laskuno = NumLaskuno->text().toInt();
    values.Maksupaiva = DayNumberOfField(EditMaksupaiva);
    values.Kirjauspaiva = DayNumberOfField(EditKirjauspaiva);
    values.Maksettu = NumMaksettu->Value();
    values.Myyntisaatava = NumMyynsaat->Value();
    values.Kassaalen = NumKassalen->Value();
    values.Korko = NumKorko->Value();
    values.Kurssiero = NumKurssiero->Value();
    values.Perintakulut = NumPerkulut->Value();
    values.Muukredittili = NumMuutili->text().trimmed().toInt();
    values.Muukreditsumma = NumMuusumma->Value();
    return values;
}

double TMyynsuorEdit::Recalculate() {
    const double difference = ReceivedPaymentEntriesDifference(FieldValues());
    ViewVienero->setText(ShowNumberText(difference, 2));
    // Starting from the editor's own palette brings the normal colours back as soon as the entries
    // balance again.
    QPalette colours = palette();
    // Sums of doubles seldom come out exactly: 0.1 + 0.2 - 0.3 leaves about 5.6e-17. Comparing at
    // two decimals makes such a remainder count as zero.
    if (!IsZeroAt(difference, 2)) {
        colours.setColor(QPalette::Base, Qt::black);
        colours.setColor(QPalette::Text, Qt::red);
    }
    ViewVienero->setPalette(colours);
    return difference;
}

void TMyynsuorEdit::BtnTaltClick(QObject* sender) {
    // Calculated afresh, because a field may have changed since the difference was last shown.
    // Returning before the base handler leaves the editor open with its contents, and nothing is
    // stored.
    if (!IsZeroAt(Recalculate(), 2)) {
        ShowErrorMessage(kErrorEntriesUnbalanced);
        return;
    }
    TVEK2Editdb::BtnTaltClick(sender);
}

// Text fields are judged by their modified flags. Radio groups have no such flag, so their checked
// ids are compared with those remembered at the last load or ClearModified. A new editable field
// must be added both here and in ClearModified.
std::uint8_t TMyynsuorEdit::IsModified() {
    for (const QLineEdit* edit :
         {static_cast<const QLineEdit*>(EditMaksupaiva->Edit()),
          static_cast<const QLineEdit*>(EditKirjauspaiva->Edit()), static_cast<const QLineEdit*>(NumMaksettu),
          static_cast<const QLineEdit*>(NumMyynsaat), static_cast<const QLineEdit*>(NumKassalen),
          static_cast<const QLineEdit*>(NumKorko), static_cast<const QLineEdit*>(NumKurssiero),
          static_cast<const QLineEdit*>(NumPerkulut), static_cast<const QLineEdit*>(NumMuutili),
          static_cast<const QLineEdit*>(NumMuusumma)})
        if (edit->isModified())
            return 1;
    return RGValuutta->checkedId() != loadedCurrency_ || RGPankkitili->checkedId() != loadedBank_ ? 1 : 0;
}

// Returns 1 when the fields may be stored and 0 when not, after naming the field at fault. One
// problem is handled per call, the one that CheckReceivedPayment reports.
std::uint8_t TMyynsuorEdit::ValidateFields() {
    QWidget* invalid = nullptr;
    switch (CheckReceivedPayment(FieldValues())) {
    case ReceivedPaymentProblem::None:
    case ReceivedPaymentProblem::Unbalanced: // checked before Taltioi gets here
        return 1;
    case ReceivedPaymentProblem::NoInvoice:
        invalid = NumLaskuno;
        break;
    case ReceivedPaymentProblem::NoPaidAmount:
        invalid = NumMaksettu;
        break;
    case ReceivedPaymentProblem::NoPaymentDate:
        invalid = EditMaksupaiva->Edit();
        break;
    case ReceivedPaymentProblem::NoBookingDate:
        invalid = EditKirjauspaiva->Edit();
        break;
    case ReceivedPaymentProblem::NoReceivable:
        invalid = NumMyynsaat;
        break;
    }
    // A problem value without a case of its own would also end up here, refused but with no field
    // named.
    SetInvalidField(invalid);
    return 0;
}

// Makes the present contents the new baseline: the flags are cleared for the same fields that
// IsModified tests, and the current radio choices become the ones to compare with.
void TMyynsuorEdit::ClearModified() {
    for (QLineEdit* edit : {static_cast<QLineEdit*>(EditMaksupaiva->Edit()),
                            static_cast<QLineEdit*>(EditKirjauspaiva->Edit()), static_cast<QLineEdit*>(NumMaksettu),
                            static_cast<QLineEdit*>(NumMyynsaat), static_cast<QLineEdit*>(NumKassalen),
                            static_cast<QLineEdit*>(NumKorko), static_cast<QLineEdit*>(NumKurssiero),
                            static_cast<QLineEdit*>(NumPerkulut), NumMuutili, static_cast<QLineEdit*>(NumMuusumma)})
        edit->setModified(false);
    loadedCurrency_ = RGValuutta->checkedId();
    loadedBank_ = RGPankkitili->checkedId();
}

void TMyynsuorEdit::FocusFirstField() {
    EditMaksupaiva->Edit()->setFocus();
}

void TMyynsuorEdit::UpdateCaption() {
    QString caption = QStringLiteral("Laskun maksu : ");
    const std::int32_t invoice = NumLaskuno->text().toInt();
    // An empty field reads as 0, and the caption then ends after the colon. Invoice 1234 gives
    // "Laskun maksu : 1234".
    if (invoice != 0)
        caption += QString::number(invoice);
    setWindowTitle(caption);
}

void TMyynsuorEdit::ObjectToFields() {
    const COB1Myynsuor* row = Row();
    // Shows only the last six digits: 98000123 appears as 123. FieldsToObject does not write this
    // field back, so the full number stays in the record.
    NumTosite->setText(QString::number(row->Tosite % 1000000));
    NumLaskuno->setText(QString::number(row->Laskuno));
    SetFieldDayNumber(EditMaksupaiva, row->Maksupaiva);
    SetFieldDayNumber(EditKirjauspaiva, row->Kirjauspaiva);
    NumMaksettu->SetValue(row->Maksettu, true);
    RGValuutta->button(row->PaidInEuros != 0 ? 1 : 0)->setChecked(true);
    // button() returns null when the group has no button with the stored id, and the choice
    // already checked then stays.
    if (QAbstractButton* button = RGPankkitili->button(row->Pankkitili))
        button->setChecked(true);
    // An account number of 0 means none and is shown as an empty field.
    NumKirtili->setText(row->Muudebettili != 0 ? QString::number(row->Muudebettili) : QString());
    NumMyynsaat->SetValue(row->Myyntisaatava, true);
    NumKassalen->SetValue(row->Kassaalen, true);
    NumKorko->SetValue(row->Korko, true);
    NumKurssiero->SetValue(row->Kurssiero, true);
    NumPerkulut->SetValue(row->Perintakulut, true);
    // Shown empty for 0 as well; FieldValues reads an empty field back as 0, so an unused account
    // survives loading and saving unchanged.
    NumMuutili->setText(row->Muukredittili != 0 ? QString::number(row->Muukredittili) : QString());
    NumMuusumma->SetValue(row->Muukreditsumma, true);
    // Taken after both groups have been set, so that a freshly loaded row does not count as
    // modified.
    loadedCurrency_ = RGValuutta->checkedId();
    loadedBank_ = RGPankkitili->checkedId();
    // Comes last because the difference is computed from the fields, and each of them must already
    // hold this row's values.
    Recalculate();
}

// Writes back only what the user can edit. The voucher number, the invoice number and Muudebettili
// keep the values the record already has.
void TMyynsuorEdit::FieldsToObject() {
    COB1Myynsuor* row = Row();
    const ReceivedPaymentValues values = FieldValues();
    row->Maksupaiva = values.Maksupaiva;
    row->Kirjauspaiva = values.Kirjauspaiva;
    row->Maksettu = values.Maksettu;
    row->PaidInEuros = RGValuutta->checkedId() == 1 ? 1 : 0;
    // checkedId() is -1 when no button is checked, and the lower limit turns that into 0, the
    // first account.
    row->Pankkitili = static_cast<std::int16_t>(std::max(0, RGPankkitili->checkedId()));
    row->Myyntisaatava = values.Myyntisaatava;
    row->Kassaalen = values.Kassaalen;
    row->Korko = values.Korko;
    row->Kurssiero = values.Kurssiero;
    row->Perintakulut = values.Perintakulut;
    row->Muukredittili = values.Muukredittili;
    row->Muukreditsumma = values.Muukreditsumma;
}

} // namespace orvel
