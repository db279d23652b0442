#include "core/message_catalogue.h"
#include "data/parties/party_business.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_views.h"
#include "parties/customers/customer_card.h"
#include "parties/customers/customer_list.h"
#include "parties/customers/customer_memo.h"
#include "parties/key_number_prompt.h"
#include "parties/mail_to.h"
#include "parties/prices/customer_price_window.h"
#include "platform/store/store_error.h"
#include "platform/ui/form_building.h"
#include "shell/picker_factory.h"
#include "shell/window_ids.h"
#include "shell/window_messages.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace orvel {

namespace {

// A contact list that follows the customer list's row.
void HandCustomerTo(QWidget* window, const DO3Asiakas* customer) {
    if (window != nullptr)
        QMetaObject::invokeMethod(window, "SetPartyId", Q_ARG(int, customer != nullptr ? customer->RecordId : 0));
}

} // namespace

TUIL3AsiakasA::TUIL3AsiakasA(QWidget* owner) : TUIL3Asiakas(owner) {
    setObjectName(QStringLiteral("TUIL3AsiakasA"));
    MenuMN2 = AddMenuSeparator(MenuMuokkaa, QStringLiteral("MenuMN2"));
    MenuMAakkostus = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMAakkostus"), QStringLiteral("&Aakkostusta"));
    MenuMAktiivi = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMAktiivi"), QStringLiteral("&Kaikki aktiiviseksi"));
    connect(MenuMAakkostus, &QAction::triggered, this, [this] { Realphabetise(); });
    connect(MenuMAktiivi, &QAction::triggered, this, [this] { MenuMAktiiviClick(); });

    MenuNayta = AddMenu(menuBar(), QStringLiteral("MenuNayta"), QStringLiteral("&Näytä"));
    MenuNMyynti12 =
        AddMenuItem(MenuNayta, QStringLiteral("MenuNMyynti12"), QStringLiteral("&Myyntitiedot viim. 12 kk"));
    MenuNMaksukayt = AddMenuItem(MenuNayta, QStringLiteral("MenuNMaksukayt"), QStringLiteral("Ma&ksukäyttäytyminen"));
    MenuNTiliote = AddMenuItem(MenuNayta, QStringLiteral("MenuNTiliote"), QStringLiteral("&Tiliote"));
    MenuNVanhat = MenuNayta->addMenu(QStringLiteral("&Vanhat laskut"));
    MenuNVanhat->setObjectName(QStringLiteral("MenuNVanhat"));
    MenuNMyyntisaatavat =
        AddMenuItem(MenuNVanhat, QStringLiteral("MenuNMyyntisaatavat"), QStringLiteral("&Myyntisaatavista"));
    MenuNMaksetut = AddMenuItem(MenuNVanhat, QStringLiteral("MenuNMaksetut"), QStringLiteral("M&aksetuista"));
    MenuNSopimushinnat = AddMenuItem(MenuNayta, QStringLiteral("MenuNSopimushinnat"), QStringLiteral("&Sopimushinnat"));
    MenuNYhteyshenk = AddMenuItem(MenuNayta, QStringLiteral("MenuNYhteyshenk"), QStringLiteral("&Yhteyshenkilöt"));
    MenuNMuistio = AddMenuItem(MenuNayta, QStringLiteral("MenuNMuistio"), QStringLiteral("M&uistio"));
    // Windows that other parts of the program show; they stay off until they exist.
    for (QAction* item : {MenuNMyynti12, MenuNMaksukayt, MenuNTiliote, MenuNMyyntisaatavat, MenuNMaksetut})
        item->setEnabled(false);
    MenuNVanhat->setEnabled(false);
    connect(MenuNYhteyshenk, &QAction::triggered, this, [this] { MenuNYhteyshenkClick(); });
    connect(MenuNMuistio, &QAction::triggered, this, [this] { MenuNMuistioClick(); });
    connect(MenuNSopimushinnat, &QAction::triggered, this, [this] { MenuNSopimushinnatClick(); });

    MenuSSahkoposti = menuBar()->addAction(QStringLiteral("&Sähköposti"));
    MenuSSahkoposti->setObjectName(QStringLiteral("MenuSSahkoposti"));
    TBSahkoposti = TBCustom1;
    TBSahkoposti->setText(QStringLiteral("Sähköposti"));
    TBSahkoposti->setToolTip(QStringLiteral("Sähköposti"));
    TBSahkoposti->setIcon(QIcon::fromTheme(QStringLiteral("mail-send")));
    TBSahkoposti->setVisible(true);
    connect(MenuSSahkoposti, &QAction::triggered, this, [this] { MenuSSahkopostiClick(); });
    connect(TBSahkoposti, &QAction::triggered, this, [this] { MenuSSahkopostiClick(); });
    ArrangeToolbars();
    UpdateMenuState();
}

TUIL3AsiakasA::~TUIL3AsiakasA() {
    if (ContactWindow)
        delete ContactWindow.data();
}

std::unique_ptr<TVEK3Editdb> TUIL3AsiakasA::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE3Asiakas>(this, CustomerBusiness()->Customer(), isNew, CustomerBusiness());
}

int TUIL3AsiakasA::SaveEditor() {
    auto* card = dynamic_cast<TUIE3Asiakas*>(Editor);
    if (card != nullptr && card->ConfirmKeyAndNumber() == 1)
        return 1;
    const int result = TUIL3Asiakas::SaveEditor();
    if (result == 0 && View() != nullptr)
        View()->Lookup().Refresh();
    return result;
}

void TUIL3AsiakasA::ShowExtraMenus(bool visible) {
    for (QAction* item : {MenuMAakkostus, MenuNMyynti12, MenuNMaksukayt, MenuNVanhat->menuAction(), MenuNMyyntisaatavat,
                          MenuNMaksetut, MenuNSopimushinnat, MenuSSahkoposti, TBSahkoposti, MenuMN2})
        item->setVisible(visible);
    ArrangeToolbars();
}

void TUIL3AsiakasA::Realphabetise() {
    std::unique_ptr<DO3Asiakas> customer = ReadCurrentCustomer();
    if (!customer)
        return;
    TUIP3Aakkosno prompt(this, QStringLiteral("Asiakkaan aakkostustekijä ja asiakasnumero"),
                         QStringLiteral("Aakkostustekijä"), 30, QStringLiteral("Asiakasnumero"), 0);
    prompt.SetKey(customer->AAKKOSID);
    prompt.SetNumber(customer->ASIAKASNO);
    int answer = QDialog::Rejected;
    {
        OwnWindowScope scope(this);
        answer = prompt.exec();
    }
    if (answer == QDialog::Accepted) {
        const QString key = prompt.GetKey().toUpper();
        const std::int32_t number = prompt.GetNumber();
        const std::int32_t oldNumber = customer->ASIAKASNO;
        auto* dao = static_cast<CDAO3Asiakas*>(Business->GetDao());
        const store::Bookmark here = View()->VEKTable.GetBookmark();
        if (number != oldNumber && dao->LocateCustomerNo(number)) {
            View()->VEKTable.GotoBookmark(here);
            ShowErrorMessage(9, QString::number(number));
        } else {
            View()->VEKTable.GotoBookmark(here);
            customer->AAKKOSID = key;
            customer->ASIAKASNO = number;
            // The row read holds the group by id only; the write copies the
            // group's code into the row, so the group is read whole first.
            if (const std::int32_t groupId = DO3Sidoslaji::GetRefId(customer->Group.get()); groupId != 0)
                DO3Sidoslaji::AssignRef(customer->Group, CDAO3Sidoslaji::FindById(groupId, 0));
            CustomerBusiness()->UpdateKeyAndNumber(customer.get());
        }
    }
    if (View()->VEKTable.State() != store::CursorState::Browse)
        View()->VEKTable.Cancel();
    RefreshList();
}

void TUIL3AsiakasA::MenuMAktiiviClick() {
    CBUS3Asiakas all;
    all.SetAllActiveFlag(0);
    RefreshList();
    if (!IsEmpty()) {
        View()->VEKTable.First();
        if (Grid != nullptr)
            Grid->FollowCursor();
    }
}

void TUIL3AsiakasA::MenuSSahkopostiClick() {
    if (IsEmpty())
        return;
    const std::int32_t id = View()->VEKTable.FieldByName(QStringLiteral("SIDOSID")).AsInteger();
    OpenMailTo(View()->LookupValue(id, QStringLiteral("EMAIL")).toString());
}

void TUIL3AsiakasA::MenuNYhteyshenkClick() {
    if (!ContactWindow) {
        ContactWindow = CreateCustomerContactPicker(this, 0);
        if (!ContactWindow)
            return;
        std::unique_ptr<DO3Asiakas> customer = ReadCurrentCustomer();
        HandCustomerTo(ContactWindow, customer.get());
    }
    ContactWindow->show();
    ContactWindow->raise();
}

void TUIL3AsiakasA::MenuNMuistioClick() {
    std::unique_ptr<DO3Asiakas> customer = ReadCurrentCustomer();
    if (!customer)
        return;
    TUIM3Asiakas memo(this);
    if (memo.LoadPartyMemo(customer.get()) == 0) {
        OwnWindowScope scope(this);
        memo.exec();
    }
}

void TUIL3AsiakasA::MenuNSopimushinnatClick() {
    std::unique_ptr<DO3Asiakas> customer = ReadCurrentCustomer();
    if (!customer)
        return;
    if (!PriceWindow) {
        try {
            PriceWindow = new TAsiahintBase(this, nullptr);
        } catch (const store::StoreError& error) {
            ShowErrorMessage(13, QStringLiteral("Asiakkaan sopimushinnat\n") + error.message());
            return;
        } catch (const std::exception& error) {
            ShowErrorMessage(13, QStringLiteral("Asiakkaan sopimushinnat\n") + QString::fromUtf8(error.what()));
            return;
        }
        PriceWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    PriceWindow->ShowCustomer(*customer);
    PriceWindow->show();
    PriceWindow->raise();
}

void TUIL3AsiakasA::FollowCurrentCustomer() {
    std::unique_ptr<DO3Asiakas> customer = ReadCurrentCustomer();
    if (!customer) {
        if (ContactWindow)
            ContactWindow->close();
        if (PriceWindow)
            PriceWindow->close();
        return;
    }
    if (ContactWindow)
        HandCustomerTo(ContactWindow, customer.get());
    if (PriceWindow)
        PriceWindow->ShowCustomer(*customer);
}

void TUIL3AsiakasA::RowChanged() {
    TUIL3Asiakas::RowChanged();
    if (ContactWindow || PriceWindow)
        FollowCurrentCustomer();
}

void TUIL3AsiakasA::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TUIL3Asiahenk && ContactWindow) {
        ContactWindow->deleteLater();
        ContactWindow = nullptr;
    }
}

} // namespace orvel
