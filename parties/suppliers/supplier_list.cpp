#include "parties/suppliers/supplier_list.h"

#include "core/message_catalogue.h"
#include "data/parties/party_business.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_views.h"
#include "parties/key_number_prompt.h"
#include "parties/mail_to.h"
#include "parties/suppliers/supplier_card.h"
#include "parties/suppliers/supplier_groups.h"
#include "parties/suppliers/supplier_memo.h"
#include "platform/ui/form_building.h"
#include "shell/edit_dialog.h"
#include "shell/help.h"
#include "shell/picker_factory.h"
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

Q_LOGGING_CATEGORY(lcSupplierList, "orvel.parties.suppliers")

namespace orvel {

namespace {

struct SearchCommand {
    const char* caption;
    const char* label;
    std::uint16_t length;
    std::uint8_t textMode;
};

const SearchCommand kSearches[] = {
    {"Haetaan toimittajaa aakkostekijällä", "Anna aakkostekijä", 30, 1},
    {"Haetaan toimittajaa toimittajanumerolla", "Anna toimittajanumero", 6, 0},
    {"Haetaan toimittajaa postinumerolla", "Anna postinumero", 5, 0},
    {"Haetaan toimittajaa nimellä tai nimen osalla", "Anna nimi tai nimen osa", 30, 1},
    {"Haetaan toimittajaa postitoimipaikalla", "Anna postitoimipaikka", 30, 1},
    {"Haetaan toimittajaa puhelinnumerolla", "Anna puhelinnumero", 20, 1},
};

QAction* CheckItem(QMenu* menu, QActionGroup* group, const QString& name, const QString& caption, bool checked) {
    QAction* item = AddMenuItem(menu, name, caption);
    item->setCheckable(true);
    item->setChecked(checked);
    group->addAction(item);
    return item;
}

QLabel* DetailRow(QWidget* panel, QGridLayout* grid, int row, int column, const QString& name, const QString& caption) {
    auto* view = new QLabel(panel);
    view->setObjectName(name);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse);
    view->setFrameShape(QFrame::StyledPanel);
    view->setMinimumWidth(view->fontMetrics().averageCharWidth() * 30);
    grid->addWidget(new QLabel(caption, panel), row, column * 2);
    grid->addWidget(view, row, column * 2 + 1);
    return view;
}

} // namespace

TUIL3Toimitta::TUIL3Toimitta(QWidget* owner) : TVEK3Tablelist(owner) {
    setObjectName(QStringLiteral("TUIL3Toimitta"));
    setWindowTitle(QStringLiteral("Toimittajat"));
    WindowId = ListWindowId::TUIL3Toimitta;

    MenuHAakkos = AddMenuItem(MenuHae, QStringLiteral("MenuHAakkos"), QStringLiteral("&Aakkostekijällä"));
    MenuHToimittano = AddMenuItem(MenuHae, QStringLiteral("MenuHToimittano"), QStringLiteral("&Toimittajanumerolla"));
    MenuHToimitnimi = AddMenuItem(MenuHae, QStringLiteral("MenuHToimitnimi"), QStringLiteral("T&oimittajanimellä"));
    MenuHPostino = AddMenuItem(MenuHae, QStringLiteral("MenuHPostino"), QStringLiteral("&Postinumerolla"));
    MenuHPostitoimi = AddMenuItem(MenuHae, QStringLiteral("MenuHPostitoimi"), QStringLiteral("Postitoi&mipaikalla"));
    MenuHPuhnumero = AddMenuItem(MenuHae, QStringLiteral("MenuHPuhnumero"), QStringLiteral("P&uhelinumerolla"));
    MenuHSeuraava =
        AddMenuItem(MenuHae, QStringLiteral("MenuHSeuraava"), QStringLiteral("&Seuraava"), QKeySequence(Qt::Key_F3));
    MenuHSeuraava->setEnabled(false);
    MenuHHae->setVisible(false);
    const std::pair<QAction*, int> searches[] = {{MenuHAakkos, 0},     {MenuHToimittano, 1}, {MenuHPostino, 2},
                                                 {MenuHToimitnimi, 3}, {MenuHPostitoimi, 4}, {MenuHPuhnumero, 5}};
    for (auto [item, kind] : searches)
        connect(item, &QAction::triggered, this, [this, kind] {
            SearchSeed.clear();
            Search(kind);
        });
    connect(MenuHSeuraava, &QAction::triggered, this, [this] { MenuF3Click(); });

    MenuLajittelu = AddMenu(menuBar(), QStringLiteral("MenuLajittelu"), QStringLiteral("&Lajittelu"));
    auto* sorts = new QActionGroup(this);
    MenuLAakkos = CheckItem(MenuLajittelu, sorts, QStringLiteral("MenuLAakkos"), QStringLiteral("&Aakkosilla"), true);
    MenuLToimittano = CheckItem(MenuLajittelu, sorts, QStringLiteral("MenuLToimittano"),
                                QStringLiteral("&Toimittajanumerolla"), false);
    MenuLPostino =
        CheckItem(MenuLajittelu, sorts, QStringLiteral("MenuLPostino"), QStringLiteral("&Postinumerolla"), false);
    AddMenuSeparator(MenuLajittelu, QStringLiteral("MenuLN1"));
    auto* selections = new QActionGroup(this);
    MenuLKaikki = CheckItem(MenuLajittelu, selections, QStringLiteral("MenuLKaikki"),
                            QStringLiteral("&Kaikki toimittajat"), true);
    MenuLValsuod =
        CheckItem(MenuLajittelu, selections, QStringLiteral("MenuLValsuod"), QStringLiteral("T&oimittaryhmä"), false);
    AddMenuSeparator(MenuLajittelu, QStringLiteral("MenuLN2"));
    auto* actives = new QActionGroup(this);
    MenuLAktiiviset = CheckItem(MenuLajittelu, actives, QStringLiteral("MenuLAktiiviset"),
                                QStringLiteral("Aktii&viset toimittajat"), true);
    MenuLEiaktiiviset = CheckItem(MenuLajittelu, actives, QStringLiteral("MenuLEiaktiiviset"),
                                  QStringLiteral("&Ei aktiiviset toimittajat"), false);
    connect(MenuLAakkos, &QAction::triggered, this, [this] { SortBy(0); });
    connect(MenuLToimittano, &QAction::triggered, this, [this] { SortBy(1); });
    connect(MenuLPostino, &QAction::triggered, this, [this] { SortBy(2); });
    connect(MenuLKaikki, &QAction::triggered, this, [this] { MenuLKaikkiClick(); });
    connect(MenuLValsuod, &QAction::triggered, this, [this] { MenuLValsuodClick(); });
    connect(MenuLAktiiviset, &QAction::triggered, this, [this] { MenuActiveClick(0); });
    connect(MenuLEiaktiiviset, &QAction::triggered, this, [this] { MenuActiveClick(1); });
    connect(TBApua, &QAction::triggered, this, [] { ShowHelpContents(); });

    Grid = new TVEK3Grid(this);
    AttachBusiness();
    SetupColumns();

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter"));
    auto* panel = new QWidget(splitter);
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

TUIL3Toimitta::~TUIL3Toimitta() = default;

std::unique_ptr<CVEK3Business> TUIL3Toimitta::CreateBusinessObject() {
    auto view = std::make_unique<TDV3Toimitta>();
    view_ = view.get();
    return std::make_unique<CBUS3Toimitta>(std::move(view));
}

std::unique_ptr<TVEK3Editdb> TUIL3Toimitta::CreateEditor(std::uint8_t) {
    return nullptr;
}

CBUS3Toimitta* TUIL3Toimitta::SupplierBusiness() const {
    return static_cast<CBUS3Toimitta*>(Business.get());
}

void TUIL3Toimitta::SetupColumns() {
    AddGridColumn(QStringLiteral("TOIMITTANO"), 1, QStringLiteral("Toim.no"), 8);
    const struct {
        const char* field;
        const char* caption;
        int width;
    } lookups[] = {
        {"NIMI", "Toimittaja", 30}, {"NIMI2", "Osasto", 30}, {"PUHELIN", "Puhelin", 20}, {"FAKSI", "Faksi", 20}};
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

void TUIL3Toimitta::OpenEditor(std::uint8_t isNew) {
    if (HasEditor())
        TVEK3Tablelist::OpenEditor(isNew);
}

void TUIL3Toimitta::UpdateMenuItems(bool isEmpty) {
    TVEK3Tablelist::UpdateMenuItems(isEmpty);
    ToolBarS1->setVisible(HasEditor());
    MenuMuokkaa->menuAction()->setVisible(HasEditor());
    for (QAction* item : {MenuHAakkos, MenuHToimittano, MenuHToimitnimi, MenuHPostino, MenuHPostitoimi, MenuHPuhnumero})
        item->setEnabled(!isEmpty);
    if (isEmpty)
        MenuHSeuraava->setEnabled(false);
}

std::uint8_t TUIL3Toimitta::RefreshList() {
    if (view_ != nullptr)
        view_->Lookup().Refresh();
    return TVEK3Tablelist::RefreshList();
}

void TUIL3Toimitta::ReloadView() {
    if (view_ != nullptr)
        view_->Lookup().Refresh();
    if (Grid != nullptr)
        Grid->Reload();
    UpdateMenuState();
    RowChanged();
}

std::unique_ptr<DO3Toimitta> TUIL3Toimitta::ReadCurrentSupplier() {
    if (IsEmpty())
        return nullptr;
    return static_cast<CDAO3Toimitta*>(Business->GetDao())->ReadCurrent();
}

std::unique_ptr<DA3OrvelDbObj> TUIL3Toimitta::ReadPickedRow() {
    return ReadCurrentSupplier();
}

void TUIL3Toimitta::Search(int kind) {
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
        GotoNumber(text);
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

void TUIL3Toimitta::TextSearch(int kind, const QString& text) {
    bool found = false;
    try {
        found = view_->SearchNext(kind + 3, text);
    } catch (const std::exception& error) {
        qCWarning(lcSupplierList) << "search failed:" << error.what();
    }
    if (Grid != nullptr)
        Grid->FollowCursor();
    MenuHSeuraava->setEnabled(found);
    if (!found)
        ContinueKind = 0;
    RowChanged();
}

void TUIL3Toimitta::MenuF3Click() {
    if (ContinueKind == 0 || IsEmpty())
        return;
    view_->VEKTable.Next();
    if (view_->VEKTable.Eof()) {
        ShowErrorMessage(10);
        MenuHSeuraava->setEnabled(false);
        ContinueKind = 0;
        return;
    }
    TextSearch(ContinueKind, LastSearch);
}

void TUIL3Toimitta::GotoAlphaKey(const QString& text) {
    if (SortOrder != 0)
        SortBy(0);
    if (!text.isEmpty() && !IsEmpty()) {
        view_->GotoNearestKey(1, text.toUpper());
        if (Grid != nullptr)
            Grid->FollowCursor();
        PostWindowMessage(this, UM_ROWCHANGED);
    }
}

void TUIL3Toimitta::GotoNumber(const QString& text) {
    if (SortOrder != 1)
        SortBy(1);
    if (!IsEmpty()) {
        view_->GotoNearestKey(2, text);
        if (Grid != nullptr)
            Grid->FollowCursor();
        PostWindowMessage(this, UM_ROWCHANGED);
    }
}

void TUIL3Toimitta::GotoPostcode(const QString& text) {
    if (SortOrder != 2)
        SortBy(2);
    if (!IsEmpty()) {
        view_->GotoNearestKey(3, text);
        if (Grid != nullptr)
            Grid->FollowCursor();
        PostWindowMessage(this, UM_ROWCHANGED);
    }
}

void TUIL3Toimitta::SortBy(int order) {
    QAction* items[] = {MenuLAakkos, MenuLToimittano, MenuLPostino};
    items[order]->setChecked(true);
    if (order == 0)
        view_->SetNameIndex();
    else if (order == 1)
        view_->SetNumberIndex();
    else
        view_->SetPostcodeIndex();
    SortOrder = order;
    ReloadView();
}

int TUIL3Toimitta::ApplyRememberedSelection() {
    const int result = view_->ApplySelection(FirstGroup, LastGroup, ActiveMode);
    ReloadView();
    return result;
}

void TUIL3Toimitta::MenuActiveClick(std::int16_t active) {
    (active == 0 ? MenuLAktiiviset : MenuLEiaktiiviset)->setChecked(true);
    ActiveMode = active;
    ApplyRememberedSelection();
}

void TUIL3Toimitta::MenuLValsuodClick() {
    TUIP3Toimitsuod prompt(this);
    prompt.SetRange(FirstGroup, LastGroup);
    int result = QDialog::Rejected;
    {
        OwnWindowScope scope(this);
        result = prompt.exec();
    }
    if (result != QDialog::Accepted) {
        (FirstGroup == 0 || LastGroup == 0 ? MenuLKaikki : MenuLValsuod)->setChecked(true);
        return;
    }
    FirstGroup = prompt.FirstGroup();
    LastGroup = prompt.LastGroup();
    (ApplyRememberedSelection() == 1 ? MenuLKaikki : MenuLValsuod)->setChecked(true);
}

void TUIL3Toimitta::MenuLKaikkiClick() {
    MenuLKaikki->setChecked(true);
    view_->ApplyActiveFilter(ActiveMode);
    ReloadView();
}

void TUIL3Toimitta::RowChanged() {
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

// ---- the main-menu list

TUIL3ToimittaA::TUIL3ToimittaA(QWidget* owner) : TUIL3Toimitta(owner) {
    setObjectName(QStringLiteral("TUIL3ToimittaA"));
    MenuMN2 = AddMenuSeparator(MenuMuokkaa, QStringLiteral("MenuMN2"));
    MenuMAakkos = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMAakkos"), QStringLiteral("&Aakkostusta"));
    connect(MenuMAakkos, &QAction::triggered, this, [this] { MenuMAakkosClick(); });
    MenuNayta = AddMenu(menuBar(), QStringLiteral("MenuNayta"), QStringLiteral("&Näytä"));
    MenuNYhthenk = AddMenuItem(MenuNayta, QStringLiteral("MenuNYhthenk"), QStringLiteral("&Yhteyshenkilöt"));
    MenuNMuistio = AddMenuItem(MenuNayta, QStringLiteral("MenuNMuistio"), QStringLiteral("&Muistio"));
    MenuNVanhat = MenuNayta->addMenu(QStringLiteral("&Vanhat ostotilaukset"));
    MenuNVanhat->setObjectName(QStringLiteral("MenuNVanhat"));
    MenuNVeloista = AddMenuItem(MenuNVanhat, QStringLiteral("MenuNVeloista"), QStringLiteral("&Ostoveloista"));
    MenuNMaksetuista = AddMenuItem(MenuNVanhat, QStringLiteral("MenuNMaksetuista"), QStringLiteral("&Maksetuista"));
    // Windows that other parts of the program show; they stay off until they exist.
    for (QAction* item : {MenuNVeloista, MenuNMaksetuista})
        item->setEnabled(false);
    connect(MenuNYhthenk, &QAction::triggered, this, [this] { MenuNYhthenkClick(); });
    connect(MenuNMuistio, &QAction::triggered, this, [this] { MenuNMuistioClick(); });
    MenuNVanhat->setEnabled(false);
    MenuSSahkoposti = menuBar()->addAction(QStringLiteral("&Sähköposti"));
    MenuSSahkoposti->setObjectName(QStringLiteral("MenuSSahkoposti"));
    TBSahkoposti = TBCustom1;
    TBSahkoposti->setText(QStringLiteral("Lähetä sähköpostia"));
    TBSahkoposti->setToolTip(QStringLiteral("Lähetä sähköpostia"));
    TBSahkoposti->setVisible(true);
    connect(MenuSSahkoposti, &QAction::triggered, this, [this] { MenuSSahkopostiClick(); });
    connect(TBSahkoposti, &QAction::triggered, this, [this] { MenuSSahkopostiClick(); });
    ArrangeToolbars();
    UpdateMenuState();
}

TUIL3ToimittaA::~TUIL3ToimittaA() {
    if (ContactWindow)
        delete ContactWindow.data();
}

void TUIL3ToimittaA::MenuNYhthenkClick() {
    if (!ContactWindow) {
        ContactWindow = CreateSupplierContactPicker(this, 0);
        if (!ContactWindow)
            return;
        RowChanged();
    }
    ContactWindow->show();
    ContactWindow->raise();
}

void TUIL3ToimittaA::MenuNMuistioClick() {
    std::unique_ptr<DO3Toimitta> supplier = ReadCurrentSupplier();
    if (!supplier)
        return;
    TUIM3Toimitta memo(this);
    if (memo.LoadPartyMemo(supplier.get()) == 0) {
        OwnWindowScope scope(this);
        memo.exec();
    }
}

void TUIL3ToimittaA::RowChanged() {
    TUIL3Toimitta::RowChanged();
    if (!ContactWindow)
        return;
    std::unique_ptr<DO3Toimitta> supplier = ReadCurrentSupplier();
    if (!supplier) {
        ContactWindow->close();
        return;
    }
    QMetaObject::invokeMethod(ContactWindow, "SetPartyId", Q_ARG(int, supplier->RecordId));
}

void TUIL3ToimittaA::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TUIL3Toimhenk && ContactWindow) {
        ContactWindow->deleteLater();
        ContactWindow = nullptr;
    }
}

std::unique_ptr<TVEK3Editdb> TUIL3ToimittaA::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE3Toimitta>(this, isNew, SupplierBusiness()->Supplier(), SupplierBusiness());
}

int TUIL3ToimittaA::SaveEditor() {
    auto* card = dynamic_cast<TUIE3Toimitta*>(Editor);
    if (card != nullptr && card->ConfirmKeyAndNumber() == 1)
        return 1;
    const int result = TUIL3Toimitta::SaveEditor();
    if (result == 0 && View() != nullptr)
        View()->Lookup().Refresh();
    return result;
}

void TUIL3ToimittaA::ShowExtraMenus(bool visible) {
    for (QAction* item : {MenuMN2, MenuMAakkos, MenuNVanhat->menuAction(), MenuNVeloista, MenuNMaksetuista,
                          MenuSSahkoposti, TBSahkoposti})
        item->setVisible(visible);
    ArrangeToolbars();
}

void TUIL3ToimittaA::MenuMAakkosClick() {
    std::unique_ptr<DO3Toimitta> supplier = ReadCurrentSupplier();
    if (!supplier)
        return;
    TUIP3Aakkosno prompt(this, QStringLiteral("Toimittajan aakkostustekijä ja toimittajanumero"),
                         QStringLiteral("Aakkostustekijä"), 30, QStringLiteral("Toimittajanumero"), 0);
    prompt.SetKey(supplier->AAKKOSID);
    prompt.SetNumber(supplier->TOIMITTANO);
    int answer = QDialog::Rejected;
    {
        OwnWindowScope scope(this);
        answer = prompt.exec();
    }
    if (answer == QDialog::Accepted) {
        const std::int32_t number = prompt.GetNumber();
        auto* dao = static_cast<CDAO3Toimitta*>(Business->GetDao());
        const store::Bookmark here = View()->VEKTable.GetBookmark();
        const bool taken = number != supplier->TOIMITTANO && dao->LocateSupplierNo(number);
        View()->VEKTable.GotoBookmark(here);
        if (taken) {
            ShowErrorMessage(46, QString::number(number));
        } else {
            supplier->AAKKOSID = prompt.GetKey().toUpper();
            supplier->TOIMITTANO = number;
            // The row read holds the group by id only; the write copies its code.
            if (const std::int32_t groupId = DO3Sidoslaji::GetRefId(supplier->Group.get()); groupId != 0)
                DO3Sidoslaji::AssignRef(supplier->Group, CDAO3Sidoslaji::FindById(groupId, 0));
            SupplierBusiness()->UpdateKeyAndNumber(supplier.get());
        }
    }
    if (View()->VEKTable.State() != store::CursorState::Browse)
        View()->VEKTable.Cancel();
    RefreshList();
}

void TUIL3ToimittaA::MenuSSahkopostiClick() {
    if (IsEmpty())
        return;
    const std::int32_t id = View()->VEKTable.FieldByName(QStringLiteral("SIDOSID")).AsInteger();
    OpenMailTo(View()->LookupValue(id, QStringLiteral("EMAIL")).toString());
}

} // namespace orvel
