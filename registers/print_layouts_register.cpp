/*
 * Implements two linked registers: the print layouts of one document kind, and the field rows of
 * one layout. Each has a view that remembers its filter, a list and an editor. SetPrintType
 * narrows the layout list, whose menu opens the field list for the current row through SetLayout;
 * ChildClosed later takes that window down. PickPrintLayoutNumber wraps the layout list in a local
 * event loop, so a caller can wait for the chosen number.
 */
#include "registers/print_layouts_register.h"

#include "core/message_catalogue.h"
#include "data/frames/dao.h"
#include "data/registers/register_facade.h"
#include "data/registers/user_objects.h"
#include "platform/ui/form_building.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>

#include <array>

namespace orvel {

namespace {

// An empty fieldListStart makes the field list fall back to its declared title. The literals are
// read as UTF-8, so this source must stay in that encoding.
struct KindCaptions {
    const char* list;
    const char* fieldListStart;
};
// By PrintFormType 1 to 8.
constexpr std::array<KindCaptions, 8> kKindCaptions = {{
    {"Lähetelomakkeet", "Lähetelomakkeen"},
    {"Laskulomakkeet", "Laskulomakkeen"},
    {"Tilausvahvistuslomakkeet", "Tilausvahvistuslomakkeen"},
    {"Työmääräinlomakkeet", "Työmääräinlomakkeen"},
    {"Ostotilauslomakkeet", "Ostotilauslomakkeen"},
    {"Tarjouslomakkeet", "Tarjouslomakkeen"},
    {"Kollitarralomakkeet", ""},
    {"Käteislaskulomakkeet", ""},
}};

// Kinds count from 1 and the array from 0: kind 2 reads entry 1. Null for other kinds becomes an
// empty caption in both callers.
const KindCaptions* CaptionsOf(int kind) {
    if (kind < 1 || kind > static_cast<int>(kKindCaptions.size()))
        return nullptr;
    return &kKindCaptions[static_cast<std::size_t>(kind - 1)];
}

} // namespace

QString PrintFormListCaption(int kind) {
    const KindCaptions* captions = CaptionsOf(kind);
    return captions != nullptr ? QString::fromUtf8(captions->list) : QString();
}

QString PrintFormFieldListStart(int kind) {
    const KindCaptions* captions = CaptionsOf(kind);
    return captions != nullptr ? QString::fromUtf8(captions->fieldListStart) : QString();
}

// ---- layouts ----

void TDV3Lomake::OpenTable() {
    // The base call comes first because SetKind filters only an active table. A kind set before
    // opening waits in kind_ and takes effect here.
    TDB3Lomake::OpenTable();
    SetKind(kind_);
}

void TDV3Lomake::SetKind(std::int16_t kind) {
    kind_ = kind;
    if (!VEKTable.Active())
        return;
    // The kind is the program's own number, never typed text.
    const QString live = CVEK3Dao::MakeStatusFilter(0);
    // Kind 0 means all kinds; kind 2 adds the test that TULOSTE equals 2. The status part stands
    // in both branches, so changing the kind does not bring back other rows. The arg calls bind to
    // the literal alone, so a percent sign in the status filter cannot be taken for a placeholder.
    ApplyFilter(kind == 0
                    ? live
                    : live + QStringLiteral(" AND (%1 = %2)").arg(QLatin1String(LomakeColumns::TULOSTE)).arg(kind));
}

// Static, so all windows of this class share one value.
bool TUIL4Lomake::SortByText = false;

const CodeRegisterDeclaration& TUIL4Lomake::Declaration() {
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s;
        s.windowId = ListWindowId::TUIL4Lomake;
        s.title = QStringLiteral("Lomakkeet");
        s.registerName = QStringLiteral("Tulostuslomake");
        s.codeWord = QStringLiteral("numerolla");
        s.textWord = QString();
        s.codeIndex = QStringLiteral("UNQ_LOMAKE");
        s.textIndex = QStringLiteral("UNQ_LOMAKE");
        s.codeField = QStringLiteral("LOMAKENO");
        // One order; the number found exactly, or no move.
        s.orders = ListOrders::OneWithoutSortMenu;
        s.codeRule = CodeSearchRule::ExactNumber;
        s.textField = QStringLiteral("LOMAKENIMI");
        s.codeSearch = {QStringLiteral("Haetaan lomaketta"), QStringLiteral("Anna lomakenumero"), 4, 0};
        s.columns = {
            {QStringLiteral("LOMAKENO"), QStringLiteral("Lomakeno"), 7, Qt::AlignLeft, {}, {}, {}},
            {QStringLiteral("LOMAKENIMI"), QStringLiteral("Lomakenimi"), 41, Qt::AlignLeft, {}, {}, {}},
        };
        // Opened only as a picker, with the editing of its own (no menu level).
        s.menuLevel = 9;
        s.transactionType = 0;
        // No makeEditor is given, because CreateEditor is overridden below: the editor also needs
        // the list's current PrintType, which this shared declaration cannot know.
        s.makeView = [] { return std::make_unique<TDV3Lomake>(); };
        return s;
    }();
    return declaration;
}

TUIL4Lomake::TUIL4Lomake(QWidget* owner, std::uint8_t pickerMode)
    : CodeRegisterList(owner, pickerMode, Declaration(), SortByText) {
    MenuNayta = AddMenu(menuBar(), QStringLiteral("MenuNayta"), QStringLiteral("&Näytä"));
    MenuNLomkentat = AddMenuItem(MenuNayta, QStringLiteral("MenuNLomkentat"), QStringLiteral("&Lomakkeen kentät"));
    // Passing this as the context object ends the connection when the list is destroyed.
    connect(MenuNLomkentat, &QAction::triggered, this, [this] { MenuNLomkentatClick(); });
}

TUIL4Lomake::~TUIL4Lomake() {
    // Done ahead of the base destructors, while this list's own members still exist. Without an
    // open field list the pointer is null and delete does nothing.
    delete fieldList_.data();
}

std::unique_ptr<TVEK4Editdb> TUIL4Lomake::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE4Lomake>(this, isNew, PrintType);
}

void TUIL4Lomake::SetPrintType(std::int16_t kind) {
    PrintType = kind;
    const QString caption = PrintFormListCaption(kind);
    // A kind without a caption keeps the present title, but the filter below is still set.
    if (!caption.isEmpty()) {
        Title = caption;
        setWindowTitle(caption);
    }
    // The filter must be in place before Reload, or the grid would read the rows of the former
    // kind.
    View()->SetKind(kind);
    Grid->Reload();
    UpdateMenuItems();
}

void TUIL4Lomake::MenuNLomkentatClick() {
    // One field list at a time. An open one is brought forward and keeps the layout it was opened
    // for, even if another row is current now.
    if (fieldList_) {
        fieldList_->raise();
        fieldList_->activateWindow();
        return;
    }
    std::unique_ptr<DA3OrvelDbObj> current = CreateCurrentObject();
    auto* layout = dynamic_cast<DO3Lomake*>(current.get());
    // No current object, or one of another type, opens nothing.
    if (layout == nullptr)
        return;
    try {
        // fieldList_ is set after both opening and filling succeed; if either throws, the
        // unique_ptr destroys the unfinished window and the pointer stays as it was.
        auto list = std::make_unique<TUIL4Lomkentta>(this, 0);
        list->OpenSorted();
        list->SetLayout(*layout);
        fieldList_ = list.release();
    } catch (const std::exception&) {
        // The table's message has been shown; the list is left without a field list.
        return;
    }
    // The picker stays open while its field list is in front.
    CloseOnDeactivate = 0;
    // Shown after the flag is cleared, since the new window can take activation away from the
    // picker.
    fieldList_->show();
}

// Undoes what MenuNLomkentatClick set up, for the field list's window id alone. Clearing the
// pointer lets the menu item build a new list next time, and the picker closes on deactivation
// again.
void TUIL4Lomake::ChildClosed(int windowId) {
    if (windowId != ListWindowId::TUIL4Lomkentta)
        return;
    delete fieldList_.data();
    fieldList_ = nullptr;
    CloseOnDeactivate = 1;
}

// The field descriptions come from a lambda because the base constructor needs them before this
// class's members exist. kind_ is set before the body runs, so virtual calls made from StartEditor
// already see it.
TUIE4Lomake::TUIE4Lomake(QWidget* ownerList, std::uint8_t newMode, std::int16_t kind)
    : CodeRegisterEditor<DO3Lomake>(
          ownerList, newMode, QStringLiteral("Tulostuslomake"),
          [] {
              using F = EditorField<DO3Lomake>;
              F number = F::Make(QStringLiteral("NumLomakeno"), QStringLiteral("LblLomakeno"),
                                 QStringLiteral("Lomakeno"), &DO3Lomake::LOMAKENO);
              number.zeroBlank = true;
              number.nonZero = true;
              F name = F::Make(QStringLiteral("EditLomakenimi"), QStringLiteral("LblLomakenimi"),
                               QStringLiteral("Lomakenimi"), &DO3Lomake::LOMAKENIMI);
              name.mask = QString(30, QLatin1Char('X'));
              return std::vector<F>{number, name};
          }(),
          0, 1),
      kind_(kind) {
    setObjectName(QStringLiteral("TUIE4Lomake"));
    PageForm->setTabText(0, QStringLiteral("Lomake"));
    NumLomakeno = Field(QStringLiteral("NumLomakeno"));
    EditLomakenimi = Field(QStringLiteral("EditLomakenimi"));
    StartEditor(BtnTalt, EditLomakenimi, 30, 50);
}

std::unique_ptr<DA3OrvelDbObj> TUIE4Lomake::CreateDataObject() {
    return std::make_unique<DO3Lomake>(kind_);
}

void TUIE4Lomake::FieldsToObject() {
    // Fills in the kind where it is still 0. A layout stored with kind 2 keeps it, even when
    // edited from a list that shows all kinds.
    if (DO3Lomake* layout = row(); layout != nullptr && layout->TULOSTE == 0)
        layout->TULOSTE = kind_;
    CodeRegisterEditor<DO3Lomake>::FieldsToObject();
}

// ---- field rows ----

void TDV3Lomkentta::OpenTable() {
    // Same order as in TDV3Lomake: open first, then apply the id remembered in layoutId_.
    TDB3Lomkentta::OpenTable();
    SetLayoutId(layoutId_);
}

void TDV3Lomkentta::SetLayoutId(std::int32_t layoutId) {
    layoutId_ = layoutId;
    // The filter is on LOMAKEID alone, without the status part that the layout view adds, as field
    // rows carry no TILA.
    if (VEKTable.Active())
        ApplyIntFilter(QStringLiteral("LOMAKEID"), layoutId);
}

bool TUIL4Lomkentta::SortByText = false;

const CodeRegisterDeclaration& TUIL4Lomkentta::Declaration() {
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s;
        s.windowId = ListWindowId::TUIL4Lomkentta;
        s.title = QStringLiteral("Lomakkeen kentät");
        s.registerName = QStringLiteral("Tulostuskentän määritys");
        s.codeWord = QStringLiteral("numerolla");
        s.textWord = QString();
        // Both order slots name one index, so code and text order cannot differ.
        s.codeIndex = QStringLiteral("UNQ_LOMKENTTA");
        s.textIndex = QStringLiteral("UNQ_LOMKENTTA");
        s.codeField = QStringLiteral("KENTTANO");
        // One order; the number found exactly, or no move.
        s.orders = ListOrders::OneWithoutSortMenu;
        s.codeRule = CodeSearchRule::ExactNumber;
        s.textField = QStringLiteral("TEKSTI");
        s.codeSearch = {QStringLiteral("Haetaan kenttää"), QStringLiteral("Anna kenttano"), 4, 0};
        s.columns = {
            {QStringLiteral("KENTTANO"), QStringLiteral("Kenttä"), 6, Qt::AlignRight, {}, {}, {}},
            {QStringLiteral("ARVO"), QStringLiteral("Arvo"), 6, Qt::AlignRight, {}, {}, {}},
            {QStringLiteral("VAAKA"), QStringLiteral("Vaaka"), 6, Qt::AlignRight, {}, {}, {}},
            {QStringLiteral("PYSTY"), QStringLiteral("Pysty"), 6, Qt::AlignRight, {}, {}, {}},
            {QStringLiteral("TEKSTI"), QStringLiteral("Teksti"), 41, Qt::AlignLeft, {}, {}, {}},
        };
        s.menuLevel = 9;
        s.transactionType = 0;
        s.makeView = [] { return std::make_unique<TDV3Lomkentta>(); };
        return s;
    }();
    return declaration;
}

TUIL4Lomkentta::TUIL4Lomkentta(QWidget* owner, std::uint8_t pickerMode)
    : CodeRegisterList(owner, pickerMode, Declaration(), SortByText) {}

std::unique_ptr<TVEK4Editdb> TUIL4Lomkentta::CreateEditor(std::uint8_t isNew) {
    // The id and number come from layout_, so SetLayout must have run before a row is added;
    // otherwise the new row has no layout to belong to.
    return std::make_unique<TUIE4Lomkentta>(this, isNew, layout_.RecordId, layout_.LOMAKENO);
}

void TUIL4Lomkentta::SetLayout(const DO3Lomake& layout) {
    // A copy is kept because the caller's object is a local of MenuNLomkentatClick and is gone
    // once that returns.
    layout_.Assign(&layout);
    QString start = PrintFormFieldListStart(layout.TULOSTE);
    if (start.isEmpty())
        start = Declaration().title;
    // Kind 2 with number 5 gives "Laskulomakkeen 5 kentät". Kinds 7 and 8 have no start text and
    // begin with the declared title.
    Title = start + QLatin1Char(' ') + QString::number(layout.LOMAKENO) + QStringLiteral(" kentät");
    setWindowTitle(Title);
    View()->SetLayoutId(layout.RecordId);
    Grid->Reload();
    UpdateMenuItems();
}

// Overrides the marking of a row as deleted with a real removal. DeleteResult stays 1 when a
// condition fails or the user declines; otherwise it takes the facade's result.
void TUIL4Lomkentta::DeleteCurrent() {
    // A field row has no TILA to mark: it is removed.
    DeleteResult = 1;
    // The cheap tests come first, so the question is put to the user after they all pass. Levels
    // count downwards: with DeleteLevel 2, a user of level 2 or lower may delete and one of level
    // 3 may not.
    if (!IsEmpty() && EditingAllowed() && Rights->DeleteLevel >= CurrentUserLevel() &&
        WithOwnWindow([this] { return AskWarning(kWarningDeleting, ViewTable->Caption); }) == kResultYes) {
        DeleteResult = GetFacade()->Delete();
        // The table is refreshed before the grid reloads, so the grid does not read the removed
        // row again.
        ViewTable->VEKTable.Refresh();
        Grid->Reload();
    }
    UpdateMenuItems();
}

TUIE4Lomkentta::TUIE4Lomkentta(QWidget* ownerList, std::uint8_t newMode, std::int32_t layoutId,
                               std::int16_t layoutNumber)
    : CodeRegisterEditor<DO3Lomkentta>(
          ownerList, newMode, QStringLiteral("Tulostuslomake"),
          [] {
              using F = EditorField<DO3Lomkentta>;
              F item = F::Make(QStringLiteral("NumKentta"), QStringLiteral("LblKentta"), QStringLiteral("Kenttä"),
                               &DO3Lomkentta::KENTTANO);
              item.zeroBlank = true;
              item.nonZero = true;
              F value = F::Make(QStringLiteral("NumArvo"), QStringLiteral("LblArvo"), QStringLiteral("Arvo"),
                                &DO3Lomkentta::ARVO);
              F across = F::Make(QStringLiteral("NumVaaka"), QStringLiteral("LblVaaka"), QStringLiteral("Vaaka"),
                                 &DO3Lomkentta::VAAKA);
              // VAAKA and PYSTY act as offsets from an element's own position, so they need
              // negative values to move it the other way.
              across.minimum = -9999;
              F down = F::Make(QStringLiteral("NumPysty"), QStringLiteral("LblPysty"), QStringLiteral("Pysty"),
                               &DO3Lomkentta::PYSTY);
              down.minimum = -9999;
              F text = F::Make(QStringLiteral("EditTeksti"), QStringLiteral("LblTeksti"), QStringLiteral("Teksti"),
                               &DO3Lomkentta::TEKSTI);
              text.mask = QString(40, QLatin1Char('X'));
              return std::vector<F>{item, value, across, down, text};
          }(),
          0, -1),
      layoutId_(layoutId), layoutNumber_(layoutNumber) {
    setObjectName(QStringLiteral("TUIE4Lomkentta"));
    PageForm->setTabText(0, QStringLiteral("Kentät arvot"));
    NumKentta = Field(QStringLiteral("NumKentta"));
    NumArvo = Field(QStringLiteral("NumArvo"));
    NumVaaka = Field(QStringLiteral("NumVaaka"));
    NumPysty = Field(QStringLiteral("NumPysty"));
    EditTeksti = Field(QStringLiteral("EditTeksti"));
    StartEditor(BtnTalt, EditTeksti, 30, 50);
}

// Layout 5 with field 84 gives "Tulostuslomake - 5 - Kenttä - 84"; an empty field number leaves
// out the last part.
void TUIE4Lomkentta::UpdateCaption() {
    QString caption = QStringLiteral("Tulostuslomake - ") + QString::number(layoutNumber_);
    if (!NumKentta->text().isEmpty())
        caption += QStringLiteral(" - Kenttä - ") + NumKentta->text();
    setWindowTitle(caption);
}

void TUIE4Lomkentta::FieldsToObject() {
    CodeRegisterEditor<DO3Lomkentta>::FieldsToObject();
    // Ties a new row to the layout being edited. With LOMAKEID left at 0 it would fall outside the
    // list's filter; a row that already has an id keeps it.
    if (DO3Lomkentta* field = row(); field != nullptr && field->LOMAKEID == 0)
        field->LOMAKEID = layoutId_;
}

// ---- the picker for the printing settings ----

namespace {

// Owns picker 220 for a caller that wants an answer: it hears the pick and the
// close and ends the wait.
class LayoutPickWaiter : public QWidget {
public:
    // A widget, because the picker's messages arrive as events at its owner; it is hidden as it
    // has nothing to show.
    explicit LayoutPickWaiter(QWidget* parent) : QWidget(parent) { hide(); }

    // QPointer turns null if the picker is destroyed elsewhere, so the later cast and delete stay
    // valid.
    QPointer<QWidget> picker;
    // Stays empty unless a pick is accepted, which is how closing the picker is told from
    // choosing.
    std::optional<int> chosen;
    QEventLoop loop;

protected:
    bool event(QEvent* event) override {
        WindowMessageEvent* message = AsWindowMessage(event);
        if (message == nullptr)
            return QWidget::event(event);
        // Both the message and the window id must match, so a message from another list does not
        // end the wait.
        if (message->message() == UM_PICKACCEPTED && message->wParam == ListWindowId::TUIL4Lomake) {
            if (auto* list = qobject_cast<TVEK4Tableform*>(picker.data())) {
                std::unique_ptr<DA3OrvelDbObj> row = list->CreateCurrentObject();
                // The number is copied out here because the row object dies at the end of this
                // block.
                if (auto* layout = dynamic_cast<DO3Lomake*>(row.get()))
                    chosen = layout->LOMAKENO;
            }
            // Reached even when no layout could be read, so the caller is not left waiting; chosen
            // is then empty.
            loop.quit();
        } else if (message->message() == UM_CHILDCLOSED && message->wParam == ListWindowId::TUIL4Lomake) {
            loop.quit();
        }
        // Window messages end here, including those that match neither case; other events went to
        // QWidget above.
        return true;
    }
};

} // namespace

// Blocks its caller but not the user interface, as the local loop goes on handling events. The
// result is nullopt if no picker could be made or it was closed without a pick.
std::optional<int> PickPrintLayoutNumber(QWidget* owner, int printType, int layoutNumber) {
    LayoutPickWaiter waiter(owner);
    // The waiter is the picker's owner, which is what brings the pick and close messages to its
    // event method.
    waiter.picker = CreatePrintFormPicker(&waiter, printType, static_cast<std::int16_t>(layoutNumber));
    if (!waiter.picker)
        return std::nullopt;
    waiter.picker->show();
    waiter.loop.exec();
    // The picker goes before the waiter, a local that owns it, leaves scope.
    delete waiter.picker.data();
    return waiter.chosen;
}

} // namespace orvel
