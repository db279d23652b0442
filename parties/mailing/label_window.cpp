/*
 * Shows the label entries of one chosen mailing list and lets the user search, sort, build and
 * print them. A list picked in the picker reaches ApplyList, which copies it to chosenList_,
 * filters the label table by its id, then sorts and refreshes the rows. The id in chosenList_
 * decides whether adding and the bulk build are open to the user, and 0 stands for no list. Every
 * print or preview goes through PrintLabels, which asks for the line order, prepares the document
 * and only then sends it to an output.
 */
#include "parties/mailing/label_window.h"

#include "core/dataset_busy.h"
#include "core/message_catalogue.h"
#include "data/parties/mailing_business.h"
#include "parties/mailing/address_label_print.h"
#include "parties/mailing/label_editor.h"
#include "parties/mailing/label_prompts.h"
#include "parties/mailing/mailing_list_window.h"
#include "platform/print/outputs.h"
#include "platform/print/preview/print_preview.h"
#include "platform/ui/form_building.h"
#include "registers/settings_dialogs_registry.h"
#include "shell/dialogs/progress_dialog.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/help.h"
#include "shell/menus/window_ids.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace orvel {

namespace {

// The bulk build's progress in the shell's progress dialog.
class SliderProgress : public MailingBuildProgress {
public:
    explicit SliderProgress(QWidget* owner) : owner_(owner) {}
    void Start(const QString& caption) override {
        // The dialog lives from Start until Finish, or until this object is destroyed if Finish is
        // not reached.
        slider_ = std::make_unique<TVEK3Slider>(owner_);
        slider_->setWindowTitle(caption);
        slider_->show();
    }
    void SetPercent(int percent) override {
        if (slider_)
            slider_->SetProgress(percent, 100);
    }
    void ProcessEvents() override { TVEK3Slider::ProcessEvents(); }
    void Finish() override { slider_.reset(); }

private:
    QWidget* owner_;
    std::unique_ptr<TVEK3Slider> slider_;
};

} // namespace

TUIL3Sidostarra::TUIL3Sidostarra(QWidget* owner) : TVEK3Tablelist(owner) {
    setObjectName(QStringLiteral("TUIL3Sidostarra"));
    setWindowTitle(QStringLiteral("Postitustarrat"));
    WindowId = ListWindowId::TUIL3Sidostarra;

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* header = new QHBoxLayout();
    auto* caption = new QLabel(QStringLiteral("Postituslista"), central);
    ViewPostlista = new QLineEdit(central);
    ViewPostlista->setObjectName(QStringLiteral("ViewPostlista"));
    ViewPostlista->setReadOnly(true);
    ViewPostlista->setFocusPolicy(Qt::NoFocus);
    ViewPostlista->setMinimumWidth(240);
    SBPostlista = new QToolButton(central);
    SBPostlista->setObjectName(QStringLiteral("SBPostlista"));
    SBPostlista->setText(QStringLiteral("…"));
    SBPostlista->setToolTip(QStringLiteral("Näytä postituslistat"));
    header->addWidget(caption);
    header->addWidget(ViewPostlista);
    header->addWidget(SBPostlista);
    header->addStretch(1);
    layout->addLayout(header);
    Grid = new TVEK3Grid(central);
    AttachBusiness();
    // The base makes the grid the whole window; here it sits under the header.
    takeCentralWidget();
    // takeCentralWidget hands the grid back without deleting it, whereas setCentralWidget would
    // delete the old central widget it replaces. addWidget then moves the grid under the new one.
    layout->addWidget(Grid, 1);
    setCentralWidget(central);
    InitWindow();
    SetupColumns();

    MenuHHae->setText(QStringLiteral("&Hae yritystä"));
    MenuHHenkilo = AddMenuItem(MenuHae, QStringLiteral("MenuHHenkilo"), QStringLiteral("H&ae henkilöä"));
    MenuTMuodasiak = new QAction(QStringLiteral("&Muodosta tarralista asiakkaista"), this);
    MenuTMuodasiak->setObjectName(QStringLiteral("MenuTMuodasiak"));
    MenuTMuodasiak->setShortcut(QKeySequence(Qt::Key_F2));
    MenuTAsetus = new QAction(QStringLiteral("T&arra asetukset"), this);
    MenuTAsetus->setObjectName(QStringLiteral("MenuTAsetus"));
    MenuTiedosto->insertAction(MenuTEsikat, MenuTMuodasiak);
    MenuTiedosto->insertAction(MenuTEsikat, MenuTAsetus);
    MenuTiedosto->insertSeparator(MenuTEsikat);
    MenuValinta = AddMenu(menuBar(), QStringLiteral("MenuValinta"), QStringLiteral("&Valinta"));
    MenuVPostlista = AddMenuItem(MenuValinta, QStringLiteral("MenuVPostlista"), QStringLiteral("Postituslista"),
                                 QKeySequence(Qt::Key_F5));
    MenuLajittelu = AddMenu(menuBar(), QStringLiteral("MenuLajittelu"), QStringLiteral("&Lajittelu"));
    MenuLAakkos = AddMenuItem(MenuLajittelu, QStringLiteral("MenuLAakkos"), QStringLiteral("&Aakkosilla"));
    MenuLPostino = AddMenuItem(MenuLajittelu, QStringLiteral("MenuLPostino"), QStringLiteral("&Postinumerolla"));
    // The two sort items are in no action group, so their click handlers keep exactly one checked
    // by setting both.
    MenuLAakkos->setCheckable(true);
    MenuLPostino->setCheckable(true);

    connect(MenuHHenkilo, &QAction::triggered, this, [this] { MenuHHenkiloClick(); });
    connect(MenuTMuodasiak, &QAction::triggered, this, [this] { MenuTMuodasiakClick(); });
    connect(MenuTAsetus, &QAction::triggered, this, [this] { MenuTAsetusClick(); });
    connect(MenuVPostlista, &QAction::triggered, this, [this] { MenuVPostlistaClick(); });
    connect(SBPostlista, &QToolButton::clicked, this, [this] { MenuVPostlistaClick(); });
    connect(MenuLAakkos, &QAction::triggered, this, [this] { MenuLAakkosClick(); });
    connect(MenuLPostino, &QAction::triggered, this, [this] { MenuLPostinoClick(); });
    connect(TBApua, &QAction::triggered, this, [this] { TBApuaClick(); });
    resize(720, 480);
}

TUIL3Sidostarra::~TUIL3Sidostarra() {
    // A picker still open is freed while this window is whole; if it has already gone, the
    // QPointer is null and the delete does nothing.
    delete listPicker_.data();
}

// The static casts in LabelView, LabelBusiness and CreateEditor rest on the types made here;
// another type means changing those casts too.
std::unique_ptr<CVEK3Business> TUIL3Sidostarra::CreateBusinessObject() {
    return std::make_unique<CBUS3Sidostarra>(std::make_unique<TDV3Sidostarra>(nullptr, false));
}

std::unique_ptr<TVEK3Editdb> TUIL3Sidostarra::CreateEditor(std::uint8_t isNew) {
    // The chosen list goes to the editor with the record, so a list has to be chosen before an
    // entry is added; UpdateMenuItems sees to that.
    return std::make_unique<TUIE3Sidostarra>(
        this, isNew, static_cast<DO3Sidostarra*>(Business->GetDao()->GetDataObject()), chosenList_);
}

TDV3Sidostarra* TUIL3Sidostarra::LabelView() const {
    return static_cast<TDV3Sidostarra*>(Table());
}

CBUS3Sidostarra* TUIL3Sidostarra::LabelBusiness() const {
    return static_cast<CBUS3Sidostarra*>(Business.get());
}

void TUIL3Sidostarra::SetupColumns() {
    if (ColumnsBuilt != 0)
        return;
    const struct {
        const char* field;
        const char* caption;
    } columns[] = {{"NIMI", "Asiakas"}, {"NIMI2", "Osasto"}, {"HENKNIMI", "Henkilö"}};
    for (const auto& c : columns) {
        GridColumn column;
        column.field = QString::fromLatin1(c.field);
        column.caption = QString::fromUtf8(c.caption);
        column.width = 27;
        const QString name = column.field;
        // The label row gives only the two ids, and LookupFields finds the text for them. The
        // lambda outlives the loop, so it holds its own copy of the field name.
        column.compute = [this, name](const GridRowValues& row) -> store::Value {
            TDV3Sidostarra* view = LabelView();
            if (view == nullptr)
                return {};
            return view
                ->LookupFields(row.Field(QStringLiteral("SIDOSID")).ToInt(),
                               row.Field(QStringLiteral("SIDOSHENKID")).ToInt())
                .Text(name);
        };
        Grid->AddGridColumn(std::move(column));
    }
    ColumnsBuilt = 1;
}

void TUIL3Sidostarra::OpenTable() {
    TVEK3Tablelist::OpenTable();
    ApplyList(DO3Postlista());
}

void TUIL3Sidostarra::ApplyList(const DO3Postlista& list) {
    chosenList_.Assign(&list);
    // The id is set in a step of its own because the menu state and the bulk build read it from
    // this copy.
    chosenList_.RecordId = list.RecordId;
    ViewPostlista->setText(list.POSTLISTANIMI);
    // The filter comes before the sort, as MenuLAakkosClick ends by refreshing the grid and the
    // menu state, which then see the new list. Each newly applied list therefore starts in
    // alphabetical order, even after a sort by post code.
    LabelBusiness()->LabelDao()->FilterByList(list.RecordId);
    MenuLAakkosClick();
}

void TUIL3Sidostarra::UpdateMenuItems(bool isEmpty) {
    TVEK3Tablelist::UpdateMenuItems(isEmpty);
    // This follows the base call so that it has the last word on adding: with id 0 a new entry
    // would have no list to belong to.
    const bool chosen = chosenList_.RecordId != 0;
    MenuMLisaa->setEnabled(chosen);
    TBLisaa->setEnabled(chosen);
}

void TUIL3Sidostarra::MenuLAakkosClick() {
    LabelView()->SortByAlphabet();
    // Qt toggles a checkable action before this slot runs, so the state is set outright; clicking
    // the sort already in use leaves it checked.
    MenuLAakkos->setChecked(true);
    MenuLPostino->setChecked(false);
    RefreshList();
    UpdateMenuState();
}

void TUIL3Sidostarra::MenuLPostinoClick() {
    LabelView()->SortByPostcode();
    MenuLAakkos->setChecked(false);
    MenuLPostino->setChecked(true);
    RefreshList();
    UpdateMenuState();
}

void TUIL3Sidostarra::SearchField(const QString& field, const QString& caption, const QString& label) {
    // The seed is taken over and emptied at once, so it fills one prompt and does not return in
    // the next, even after a cancel.
    QString text = SearchSeed;
    SearchSeed.clear();
    {
        OwnWindowScope scope(this);
        if (!RunSearchPrompt(this, caption, label, 30, text, 1) || text.isEmpty())
            return;
    }
    TDV3Sidostarra* view = LabelView();
    store::Cursor& cursor = view->VEKTable;
    if (cursor.IsEmpty())
        return;
    // Both sides are upper-cased and matched anywhere in the text, so kala finds Kalakauppa as
    // well as Merikala.
    const QString needle = text.toUpper();
    const store::Bookmark start = cursor.GetBookmark();
    // The scan starts from the first row in the current sort order, not from the current row, and
    // the grid is told to follow the cursor only on a match.
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
        if (view->CurrentFields().Text(field).toUpper().contains(needle)) {
            Grid->FollowCursor();
            return;
        }
    }
    // Nothing matched and the loop has left the cursor at the end, so it returns to the row it
    // started on.
    cursor.GotoBookmark(start);
    ShowErrorMessage(kErrorNothingFound);
}

void TUIL3Sidostarra::SearchByCode() {
    SearchField(QStringLiteral("NIMI"), QStringLiteral("Haetaan yritystä"), QStringLiteral("Anna yritysnimi"));
}

void TUIL3Sidostarra::SearchByName() {
    SearchByCode();
}

void TUIL3Sidostarra::MenuHHenkiloClick() {
    SearchField(QStringLiteral("HENKNIMI"), QStringLiteral("Haetaan henkilöä"), QStringLiteral("Anna henkilönimi"));
}

void TUIL3Sidostarra::MenuVPostlistaClick() {
    if (!listPicker_) {
        // The cast holds because BuildMailingListPicker makes a TUIL3Postlista. It also seeks the
        // name itself, so only a picker already open needs GotoListName.
        listPicker_ = static_cast<TUIL3Postlista*>(BuildMailingListPicker(this, chosenList_.POSTLISTANIMI));
    } else if (!chosenList_.POSTLISTANIMI.isEmpty()) {
        listPicker_->GotoListName(chosenList_.POSTLISTANIMI);
    }
    if (listPicker_) {
        listPicker_->show();
        listPicker_->raise();
        listPicker_->activateWindow();
    }
}

void TUIL3Sidostarra::PickAccepted(int pickCode) {
    if (pickCode == ListWindowId::TUIL3Postlista && listPicker_) {
        // An empty picker gives no list and the current choice stays; the picker closes either
        // way. The row has to be read before ChildClosed gives the picker up.
        if (std::unique_ptr<DO3Postlista> picked = listPicker_->ReadCurrentList())
            ApplyList(*picked);
        ChildClosed(pickCode);
    }
}

void TUIL3Sidostarra::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TUIL3Postlista && listPicker_) {
        // The picker may still be handling the event that led here, so its deletion waits for the
        // event loop. The pointer is cleared at once, and the next click builds a new picker.
        listPicker_->deleteLater();
        listPicker_ = nullptr;
    }
}

void TUIL3Sidostarra::MenuTMuodasiakClick() {
    if (chosenList_.RecordId == 0) {
        ShowErrorMessage(kTextOnly, QStringLiteral("Ei valittua postituslistaa"));
        return;
    }
    OwnWindowScope scope(this);
    TUIP3SidostarraEhto prompt(this);
    if (prompt.exec() != kModalResultOk)
        return;
    if (LabelBusiness()->ConfirmKeepEntries(chosenList_.RecordId) != 0)
        return;
    MailingBuildConditions conditions;
    try {
        // The prompt object outlives exec, so its fields can still be read here. A post code that
        // does not convert ends the command before the build starts.
        conditions = prompt.Conditions();
    } catch (const PromptValueError& error) {
        ShowErrorMessage(kTextOnly, error.text());
        return;
    }
    SliderProgress progress(this);
    Grid->DisableControls();
    LabelBusiness()->BuildFromCustomers(&progress, chosenList_.RecordId, conditions);
    Grid->EnableControls();
    RefreshList();
    UpdateMenuState();
}

void TUIL3Sidostarra::MenuTAsetusClick() {
    OwnWindowScope scope(this);
    std::unique_ptr<QDialog> dialog = CreateTUIA4TulostusLabels(this);
    if (dialog)
        dialog->exec();
}

void TUIL3Sidostarra::TBApuaClick() {
    ShowHelpContents();
}

void TUIL3Sidostarra::MenuTTulostaClick(QAction* sender) {
    PrintLabels(ActionTag(sender));
}

void TUIL3Sidostarra::PrintLabels(int tag) {
    OwnWindowScope scope(this);
    // The prompt takes lineOrder_ by reference, and the print form below reads the same member,
    // which lives as long as the window.
    TUIP3SidostarraJarj prompt(this, lineOrder_);
    if (prompt.exec() != kModalResultOk)
        return;
    PreparedDocument document;
    std::optional<QString> failure;
    {
        // The list is back on its row before any message shows.
        DatasetBusyScope busy(BusyDataset());
        try {
            TUIQ3Sidostarra form(*LabelView(), lineOrder_);
            document = form.Prepare();
        } catch (const LabelPrintError& error) {
            failure = error.text();
        }
    }
    if (failure) {
        ShowErrorMessage(kTextOnly, *failure);
        return;
    }
    try {
        // Tag 2 opens the preview, 1 prints through PrintWithDialog, and any other tag, 0 for
        // example, goes straight to PrintDocument.
        if (tag == 2) {
            QApplication::processEvents();
            PrintPreviewWindow preview(document, this);
            preview.exec();
            QApplication::processEvents();
        } else if (tag == 1) {
            PrintWithDialog(this, document, QString(), 1);
        } else {
            PrintDocument(document, QString(), 1);
        }
    } catch (const PrintError& error) {
        ShowErrorMessage(kTextOnly, error.text());
    }
}

} // namespace orvel
