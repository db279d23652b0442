#pragma once

#include "data/parties/mailing_labels.h"
#include "data/parties/party_objects.h"
#include "shell/lists/table_list_form.h"

#include <QPointer>

#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QToolButton;

namespace orvel {

class CBUS3Sidostarra;
class TUIL3Postlista;

// "Postitustarrat" (window 38): the entries of one chosen mailing list, added
// and edited by hand, built from customers, and printed as address labels.
class TUIL3Sidostarra : public TVEK3Tablelist {
    Q_OBJECT
public:
    explicit TUIL3Sidostarra(QWidget* owner);
    ~TUIL3Sidostarra() override;

    std::unique_ptr<CVEK3Business> CreateBusinessObject() override;
    std::unique_ptr<TVEK3Editdb> CreateEditor(std::uint8_t isNew) override;
    void SetupColumns() override;
    void SearchByCode() override;
    void SearchByName() override;
    void OpenTable() override;
    void UpdateMenuItems(bool isEmpty) override;

    // Shows the list, filters and sorts the labels to it (id 0: none).
    void ApplyList(const DO3Postlista& list);
    const DO3Postlista& ChosenList() const { return chosenList_; }
    DT3SidostarraJarj& LineOrder() { return lineOrder_; }
    TDV3Sidostarra* LabelView() const;
    CBUS3Sidostarra* LabelBusiness() const;

    void MenuTMuodasiakClick();
    void MenuTAsetusClick();
    void MenuVPostlistaClick();
    void MenuLAakkosClick();
    void MenuLPostinoClick();
    void MenuHHenkiloClick();
    void TBApuaClick();
    // The label print: the line-order prompt, then the print form; tag 2
    // previews, anything else prints.
    void PrintLabels(int tag);

    QLineEdit* ViewPostlista;
    QToolButton* SBPostlista;
    QMenu* MenuValinta;
    QAction* MenuVPostlista;
    QMenu* MenuLajittelu;
    QAction* MenuLAakkos;
    QAction* MenuLPostino;
    QAction* MenuHHenkilo;
    QAction* MenuTMuodasiak;
    QAction* MenuTAsetus;

protected:
    void MenuTTulostaClick(QAction* sender) override;
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    void SearchField(const QString& field, const QString& caption, const QString& label);

    DO3Postlista chosenList_;
    DT3SidostarraJarj lineOrder_;
    QPointer<TUIL3Postlista> listPicker_;
};

} // namespace orvel
