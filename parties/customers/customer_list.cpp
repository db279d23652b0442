#include "parties/customers/customer_list.h"

#include "core/message_catalogue.h"
#include "data/parties/party_business.h"
#include "data/parties/party_views.h"
#include "parties/customers/customer_filter_prompt.h"
#include "platform/ui/form_building.h"
#include "shell/edit_dialog.h"
#include "shell/help.h"
#include "shell/search_prompt.h"
#include "shell/window_ids.h"
#include "shell/window_messages.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>

Q_LOGGING_CATEGORY(lcCustomerList, "orvel.parties.customers")

namespace orvel {

namespace {

struct SearchCommand {
    const char* caption;
    const char* label;
    std::uint16_t length;
    std::uint8_t textMode;
};

// By kind: key, number, postcode, name, town, phone.
const SearchCommand kSearches[] = {
    {"Haetaan asiakasta aakkostekijällä", "Anna aakkostekijä", 30, 1},
    {"Haetaan asiakasta asiakasnumerolla", "Anna asiakasnumero", 6, 0},
    {"Haetaan asiakasta postinumerolla", "Anna postinumero", 5, 0},
    {"Haetaan asiakasta nimellä tai nimen osalla", "Anna nimi tai nimen osa", 30, 1},
    {"Haetaan asiakasta postitoimipaikalla", "Anna postitoimipaikka", 30, 1},
    {"Haetaan asiakasta puhelinnumerolla", "Anna puhelinnumero", 20, 1},
};

QAction* CheckItem(QMenu* menu, QActionGroup* group, const QString& name, const QString& caption, bool checked) {
    QAction* item = AddMenuItem(menu, name, caption);
    item->setCheckable(true);
    item->setChecked(checked);
    if (group != nullptr)
        group->addAction(item);
    return item;
}

QLabel* DetailRow(QWidget* panel, QGridLayout* grid, int row, int column, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, panel);
    auto* view = new QLabel(panel);
    view->setObjectName(name);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse);
    view->setFrameShape(QFrame::StyledPanel);
    view->setMinimumWidth(view->fontMetrics().averageCharWidth() * 30);
    grid->addWidget(label, row, column * 2);
    grid->addWidget(view, row, column * 2 + 1);
    return view;
}

} // namespace

TUIL3Asiakas::TUIL3Asiakas(QWidget* owner) : TVEK3Tablelist(owner) {
    setObjectName(QStringLiteral("TUIL3Asiakas"));
    setWindowTitle(QStringLiteral("Asiakkaat"));
    WindowId = ListWindowId::TUIL3Asiakas;

    MenuHAakkos = AddMenuItem(MenuHae, QStringLiteral("MenuHAakkos"), QStringLiteral("&Aakkostekijällä"));
    MenuHNumero = AddMenuItem(MenuHae, QStringLiteral("MenuHNumero"), QStringLiteral("A&sia&kasnumerolla"));
    MenuHNimi = AddMenuItem(MenuHae, QStringLiteral("MenuHNimi"), QStringLiteral("Asiakas&nimellä"));
    MenuHPostino = AddMenuItem(MenuHae, QStringLiteral("MenuHPostino"), QStringLiteral("&Postinumerolla"));
    MenuHPostitoimi = AddMenuItem(MenuHae, QStringLiteral("MenuHPostitoimi"), QStringLiteral("Postitoi&mipaikalla"));
    MenuHPuhelin = AddMenuItem(MenuHae, QStringLiteral("MenuHPuhelin"), QStringLiteral("P&uhelinumerolla"));
    MenuHSeuraava =
        AddMenuItem(MenuHae, QStringLiteral("MenuHSeuraava"), QStringLiteral("&Seuraava"), QKeySequence(Qt::Key_F3));
    MenuHSeuraava->setEnabled(false);
    addAction(MenuHSeuraava);
    MenuHHae->setVisible(false);
    connect(MenuHAakkos, &QAction::triggered, this, [this] { SearchSeed.clear(), Search(0); });
    connect(MenuHNumero, &QAction::triggered, this, [this] { SearchSeed.clear(), Search(1); });
    connect(MenuHPostino, &QAction::triggered, this, [this] { SearchSeed.clear(), Search(2); });
    connect(MenuHNimi, &QAction::triggered, this, [this] { SearchSeed.clear(), Search(3); });
    connect(MenuHPostitoimi, &QAction::triggered, this, [this] { SearchSeed.clear(), Search(4); });
    connect(MenuHPuhelin, &QAction::triggered, this, [this] { SearchSeed.clear(), Search(5); });
    connect(MenuHSeuraava, &QAction::triggered, this, [this] { MenuF3Click(); });

    MenuLajittelu = AddMenu(menuBar(), QStringLiteral("MenuLajittelu"), QStringLiteral("&Lajittelu"));
    auto* sorts = new QActionGroup(this);
    MenuLAakkos = CheckItem(MenuLajittelu, sorts, QStringLiteral("MenuLAakkos"), QStringLiteral("&Aakkosilla"), true);
    MenuLNumero =
        CheckItem(MenuLajittelu, sorts, QStringLiteral("MenuLNumero"), QStringLiteral("&Asiakasnumerolla"), false);
    MenuLPostino =
        CheckItem(MenuLajittelu, sorts, QStringLiteral("MenuLPostino"), QStringLiteral("&Postinumerolla"), false);
    AddMenuSeparator(MenuLajittelu, QStringLiteral("MenuLN1"));
    auto* selections = new QActionGroup(this);
    MenuLKaikki =
        CheckItem(MenuLajittelu, selections, QStringLiteral("MenuLKaikki"), QStringLiteral("&Kaikki asiakkaat"), true);
    MenuLValinta = CheckItem(MenuLajittelu, selections, QStringLiteral("MenuLValinta"),
                             QStringLiteral("&Myyjä / Asiakasryhmä"), false);
    AddMenuSeparator(MenuLajittelu, QStringLiteral("MenuLN2"));
    auto* actives = new QActionGroup(this);
    MenuLAktiiviset = CheckItem(MenuLajittelu, actives, QStringLiteral("MenuLAktiiviset"),
                                QStringLiteral("Aktii&viset asiakkaat"), true);
    MenuLEiaktiiviset = CheckItem(MenuLajittelu, actives, QStringLiteral("MenuLEiaktiiviset"),
                                  QStringLiteral("&Ei aktiiviset asiakkaat"), false);
    connect(MenuLAakkos, &QAction::triggered, this, [this] { SortByAlphaKey(); });
    connect(MenuLNumero, &QAction::triggered, this, [this] { SortByNumber(); });
    connect(MenuLPostino, &QAction::triggered, this, [this] { SortByPostcode(); });
    connect(MenuLKaikki, &QAction::triggered, this, [this] { MenuAllClick(); });
    connect(MenuLValinta, &QAction::triggered, this, [this] { MenuSelectionClick(); });
    connect(MenuLAktiiviset, &QAction::triggered, this, [this] { MenuActiveClick(0); });
    connect(MenuLEiaktiiviset, &QAction::triggered, this, [this] { MenuActiveClick(1); });
    connect(TBApua, &QAction::triggered, this, [] { ShowHelpContents(); });

    Grid = new TVEK3Grid(this);
    AttachBusiness();
    SetupColumns();

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter"));
    auto* panel = new QWidget(splitter);
    panel->setObjectName(QStringLiteral("PanelTiedot"));
    auto* details = new QGridLayout(panel);
    ViewLahiosoite = DetailRow(panel, details, 0, 0, QStringLiteral("ViewLahiosoite"), QStringLiteral("Katuosoite"));
    ViewPostiosoite =
        DetailRow(panel, details, 1, 0, QStringLiteral("ViewPostiosoite"), QStringLiteral("Postitoimipaikka"));
    ViewMaa = DetailRow(panel, details, 2, 0, QStringLiteral("ViewMaa"), QStringLiteral("Maa"));
    ViewPuhelin = DetailRow(panel, details, 0, 1, QStringLiteral("ViewPuhelin"), QStringLiteral("Puhelin"));
    ViewFaksi = DetailRow(panel, details, 1, 1, QStringLiteral("ViewFaksi"), QStringLiteral("Faksi"));
    ViewEmail = DetailRow(panel, details, 2, 1, QStringLiteral("ViewEmail"), QStringLiteral("Sähköposti"));
    details->setColumnStretch(1, 1);
    details->setColumnStretch(3, 1);
    splitter->insertWidget(0, Grid);
    splitter->setStretchFactor(0, 1);
    setCentralWidget(splitter);
    resize(900, 560);

    InitWindow();
}

TUIL3Asiakas::~TUIL3Asiakas() = default;

std::unique_ptr<CVEK3Business> TUIL3Asiakas::CreateBusinessObject() {
    auto view = std::make_unique<TDV3Asiakas>();
    view_ = view.get();
    return std::make_unique<CBUS3Asiakas>(std::move(view));
}

std::unique_ptr<TVEK3Editdb> TUIL3Asiakas::CreateEditor(std::uint8_t) {
    return nullptr;
}

CBUS3Asiakas* TUIL3Asiakas::CustomerBusiness() const {
    return static_cast<CBUS3Asiakas*>(Business.get());
}

void TUIL3Asiakas::SetupColumns() {
    AddGridColumn(QStringLiteral("ASIAKASNO"), 1, QStringLiteral("Asiak.no"), 8);
    const struct {
        const char* field;
        const char* caption;
        int width;
    } lookups[] = {
        {"NIMI", "Asiakas", 30}, {"NIMI2", "Osasto", 30}, {"PUHELIN", "Puhelin", 20}, {"FAKSI", "Faksi", 20}};
    for (const auto& lookup : lookups) {
        GridColumn column;
        column.field = QString::fromLatin1(lookup.field);
        column.caption = QString::fromUtf8(lookup.caption);
        column.width = lookup.width;
        column.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        const QString field = column.field;
        column.compute = [this, field](const GridRowValues& row) {
            return view_->LookupValue(static_cast<std::int32_t>(row.Field(QStringLiteral("SIDOSID")).toInt()), field);
        };
        Grid->AddGridColumn(std::move(column));
    }
    ColumnsBuilt = 1;
}

void TUIL3Asiakas::OpenEditor(std::uint8_t isNew) {
    if (HasEditor())
        TVEK3Tablelist::OpenEditor(isNew);
}

void TUIL3Asiakas::UpdateMenuItems(bool isEmpty) {
    TVEK3Tablelist::UpdateMenuItems(isEmpty);
    ToolBarS1->setVisible(HasEditor());
    MenuMuokkaa->menuAction()->setVisible(HasEditor());
    for (QAction* item : {MenuHAakkos, MenuHNumero, MenuHNimi, MenuHPostino, MenuHPostitoimi, MenuHPuhelin})
        item->setEnabled(!isEmpty);
    if (isEmpty)
        MenuHSeuraava->setEnabled(false);
}

std::uint8_t TUIL3Asiakas::RefreshList() {
    if (view_ != nullptr)
        view_->Lookup().Refresh();
    return TVEK3Tablelist::RefreshList();
}

void TUIL3Asiakas::ReloadView() {
    if (view_ != nullptr)
        view_->Lookup().Refresh();
    if (Grid != nullptr)
        Grid->Reload();
    UpdateMenuState();
    RowChanged();
}

std::unique_ptr<DO3Asiakas> TUIL3Asiakas::ReadCurrentCustomer() {
    if (IsEmpty())
        return nullptr;
    auto* dao = static_cast<CDAO3Asiakas*>(Business->GetDao());
    return dao->ReadCurrent();
}

std::unique_ptr<DA3OrvelDbObj> TUIL3Asiakas::ReadPickedRow() {
    return ReadCurrentCustomer();
}

void TUIL3Asiakas::SearchByCode() {
    Search(1);
}

void TUIL3Asiakas::SearchByName() {
    Search(0);
}

void TUIL3Asiakas::Search(int kind) {
    if (kind < 0 || kind > 5 || IsEmpty())
        return;
    const SearchCommand& entry = kSearches[kind];
    QString text = SearchSeed;
    bool accepted = false;
    {
        OwnWindowScope scope(this);
        accepted = RunSearchPrompt(this, QString::fromUtf8(entry.caption), QString::fromUtf8(entry.label), entry.length,
                                   text, entry.textMode);
    }
    SearchSeed.clear();
    if (!accepted)
        return;
    ContinueKind = 0;
    MenuHSeuraava->setEnabled(false);
    if (text.trimmed().isEmpty())
        return;
    switch (kind) {
    case 0:
        GotoAlphaKey(text.toUpper());
        break;
    case 1:
        GotoCustomerNo(text);
        break;
    case 2:
        GotoPostcode(text);
        break;
    default:
        ContinueKind = kind - 2;
        LastSearch = text;
        view_->VEKTable.First();
        TextSearch(ContinueKind, text);
        break;
    }
}

// Kinds 1 name, 2 town, 3 phone: the view's search kinds 4 to 6.
void TUIL3Asiakas::TextSearch(int kind, const QString& text) {
    bool found = false;
    try {
        found = view_->SearchNext(kind + 3, text);
    } catch (const std::exception& error) {
        qCWarning(lcCustomerList) << "search failed:" << error.what();
    }
    if (Grid != nullptr)
        Grid->FollowCursor();
    MenuHSeuraava->setEnabled(found);
    if (!found)
        ContinueKind = 0;
    ShowDetails();
}

void TUIL3Asiakas::MenuF3Click() {
    if (ContinueKind == 0 || IsEmpty())
        return;
    view_->VEKTable.Next();
    if (view_->VEKTable.Eof()) {
        // Past the last row: nothing more to find.
        ShowErrorMessage(10);
        MenuHSeuraava->setEnabled(false);
        ContinueKind = 0;
        return;
    }
    TextSearch(ContinueKind, LastSearch);
}

void TUIL3Asiakas::GotoAlphaKey(const QString& text) {
    if (SortOrder != 0)
        SortByAlphaKey();
    if (!text.isEmpty() && !IsEmpty()) {
        view_->GotoNearestKey(1, text.toUpper());
        if (Grid != nullptr)
            Grid->FollowCursor();
        PostWindowMessage(this, UM_ROWCHANGED);
    }
}

void TUIL3Asiakas::GotoCustomerNo(const QString& text) {
    if (SortOrder != 1)
        SortByNumber();
    if (!text.isEmpty() && !IsEmpty()) {
        view_->GotoNearestKey(2, text);
        if (Grid != nullptr)
            Grid->FollowCursor();
        PostWindowMessage(this, UM_ROWCHANGED);
    }
}

void TUIL3Asiakas::GotoPostcode(const QString& text) {
    if (SortOrder != 2)
        SortByPostcode();
    if (!text.isEmpty() && !IsEmpty()) {
        view_->GotoNearestKey(3, text);
        if (Grid != nullptr)
            Grid->FollowCursor();
        PostWindowMessage(this, UM_ROWCHANGED);
    }
}

void TUIL3Asiakas::SortByAlphaKey() {
    MenuLAakkos->setChecked(true);
    view_->SetNameIndex();
    SortOrder = 0;
    ReloadView();
}

void TUIL3Asiakas::SortByNumber() {
    MenuLNumero->setChecked(true);
    view_->SetNumberIndex();
    SortOrder = 1;
    ReloadView();
}

void TUIL3Asiakas::SortByPostcode() {
    MenuLPostino->setChecked(true);
    view_->SetPostcodeIndex();
    SortOrder = 2;
    ReloadView();
}

int TUIL3Asiakas::ApplyRememberedSelection() {
    const int result =
        view_->ApplySelection(Selection.salespersonId, Selection.firstGroup, Selection.lastGroup, Selection.active);
    ReloadView();
    return result;
}

void TUIL3Asiakas::MenuActiveClick(std::int16_t active) {
    (active == 0 ? MenuLAktiiviset : MenuLEiaktiiviset)->setChecked(true);
    Selection.active = active;
    ApplyRememberedSelection();
}

void TUIL3Asiakas::MenuSelectionClick() {
    TUIP3Asiaksuod prompt(this);
    int result = QDialog::Rejected;
    {
        OwnWindowScope scope(this);
        result = prompt.exec();
    }
    if (result != QDialog::Accepted) {
        // Cancel changes nothing, the checked item included.
        (Selection.salespersonId == 0 && (Selection.firstGroup == 0 || Selection.lastGroup == 0) ? MenuLKaikki
                                                                                                 : MenuLValinta)
            ->setChecked(true);
        return;
    }
    Selection.salespersonId = prompt.SalespersonId();
    Selection.firstGroup = prompt.FirstGroup();
    Selection.lastGroup = prompt.LastGroup();
    const int plain = ApplyRememberedSelection();
    (plain == 1 ? MenuLKaikki : MenuLValinta)->setChecked(true);
}

void TUIL3Asiakas::MenuAllClick() {
    MenuLKaikki->setChecked(true);
    view_->ApplyActiveFilter(Selection.active);
    ReloadView();
}

void TUIL3Asiakas::RowChanged() {
    ShowDetails();
}

void TUIL3Asiakas::ShowDetails() {
    const bool empty = IsEmpty();
    const std::int32_t id = empty ? 0 : view_->VEKTable.FieldByName(QStringLiteral("SIDOSID")).AsInteger();
    const auto text = [&](const char* column) {
        return empty ? QString() : view_->LookupValue(id, QString::fromLatin1(column)).toString();
    };
    ViewLahiosoite->setText(text("LAHIOSOITE"));
    ViewPostiosoite->setText(text("POSTIOSOITE"));
    ViewMaa->setText(text("MAA"));
    ViewPuhelin->setText(text("PUHELIN"));
    ViewFaksi->setText(text("FAKSI"));
    ViewEmail->setText(text("EMAIL"));
}

} // namespace orvel
