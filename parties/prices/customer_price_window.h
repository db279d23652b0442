#pragma once

#include "data/parties/party_objects.h"
#include "data/products/contract_prices.h"

#include <QAbstractTableModel>
#include <QMainWindow>

#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QTableView;

namespace orvel {

class TVEK1Database;

// The rows of a customer's price list for the grid: "Ryhmä", Tuotenumero,
// Tuotenimi, Hinta, Alennus.
class ContractPriceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ContractPriceModel(TDV1AAsiahint& list, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Reload();

private:
    TDV1AAsiahint& list_;
};

// "Asiakkaan sopimushinnat" (window 204): the contract prices of the customer
// that is current in the customer list, which calls ShowCustomer whenever its
// current customer changes.
class TAsiahintView : public QMainWindow {
    Q_OBJECT
public:
    // database null: module 4. Throws when the price table cannot be opened.
    TAsiahintView(QWidget* owner, TVEK1Database* database);
    ~TAsiahintView() override;

    void ShowCustomer(const DO3Asiakas& customer);
    bool LocateProductNumber(const QString& text);
    TDV1AAsiahint& List() { return *list_; }
    const DO3Asiakas& Customer() const { return customer_; }
    // FormatPartyName of the shown customer.
    QString CustomerDisplayName() const;

    void OpenEditor(bool isNew);
    int SaveEditor(COB1Asiahint& record, bool isNew);
    void MenuMPoistaClick();
    void MenuMKopioClick();
    void MenuTExcelVieClick();
    void MenuTExcelTuoClick();
    void MenuTSahkoinenClick();
    void MenuTTulostaClick(int tag);
    void SearchByCode();
    void SearchByName() { SearchByCode(); }
    QString GetRecordTitle() const { return QStringLiteral("Asiakashinta"); }

    QLineEdit* EditAsiakas;
    QTableView* DBGrid;
    QMenu* MenuMuokkaa;
    QAction* MenuMLisaa;
    QAction* MenuMMuuta;
    QAction* MenuMPoista;
    QAction* MenuMKopio;
    QMenu* MenuTiedosto;
    QAction* MenuTExcelVie;
    QAction* MenuTExcelTuo;
    QAction* MenuTSahkoinen;
    QAction* MenuTEsikat;
    QAction* MenuTTulosta;
    QAction* MenuTSulje;
    QMenu* MenuHae;
    QAction* MenuHHae;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateMenuState();
    void Reload();
    void SetContractFlag(bool on);
    void FollowCurrent();

    std::unique_ptr<TDV1AAsiahint> list_;
    DO3Asiakas customer_;
    ContractPriceModel* model_;
};

class TAsiahintBase : public TAsiahintView {
    Q_OBJECT
public:
    TAsiahintBase(QWidget* owner, TVEK1Database* database) : TAsiahintView(owner, database) {}
};

} // namespace orvel
