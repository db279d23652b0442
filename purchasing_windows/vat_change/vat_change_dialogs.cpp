/*
 * Builds the option dialogs that are answered before a VAT change step runs, one for customer
 * prices and three for documents. Build lays out the two choices and the multiplier for all of
 * them; the document constructor adds a target box, which the derived constructors fill through
 * AddTarget. The dialogs change no data: after acceptance the caller reads the getters and
 * CheckedStates. Choices are read back by button id, so the order of the captions in Build and the
 * id tests in Rounding and Mode must stay in step.
 */
#include "purchasing_windows/vat_change/vat_change_dialogs.h"

#include "platform/ui/form_building.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

// A titled group of radio buttons, the first one chosen.
QGroupBox* RadioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items,
                      QButtonGroup*& group) {
    // The box is the Qt parent of the layout, the buttons and the button group, so all of them are
    // freed with it.
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        // The item's index becomes the button id in place of Qt's automatic negative ids; Rounding
        // and Mode rely on the second item having id 1.
        group->addButton(button, i);
        layout->addWidget(button);
    }
    // Items must hold at least one caption, since button(0) is null for an empty group.
    group->button(0)->setChecked(true);
    return box;
}

} // namespace

// With a single price choice Mode can only give RaisePrices here. GroupTargets stays null, so
// AddTarget must not be called on this variant.
TUIP3Alvkorotus::TUIP3Alvkorotus(QWidget* owner) : TVEK3OK(owner) {
    Build(QStringLiteral("Asiakashintojen muutos"), false);
}

TUIP3Alvkorotus::TUIP3Alvkorotus(QWidget* owner, const QString& caption, const QString& targetsCaption)
    : TVEK3OK(owner) {
    Build(caption, true);
    GroupTargets = new QGroupBox(targetsCaption, PanelForm);
    GroupTargets->setObjectName(QStringLiteral("GroupTargets"));
    // The layout installs itself on the box given as its parent; AddTarget finds it again through
    // GroupTargets->layout().
    new QVBoxLayout(GroupTargets);
    PanelLayout()->addWidget(GroupTargets, 4, 0, 1, 2);
}

void TUIP3Alvkorotus::Build(const QString& caption, bool documentChoices) {
    setWindowTitle(caption);
    // Raising is the first item in both lists, so id 0 has the same meaning in every dialog; id 1
    // exists only for documents.
    const QStringList priceChoices =
        documentChoices ? QStringList{QStringLiteral("Verolliset hinnat korotetaan alla olevalla kertoimella ja alv:t "
                                                     "muutetaan"),
                                      QStringLiteral("Hintoja ei muuteta mutta alv:t muutetaan")}
                        : QStringList{QStringLiteral("Korotetaan alla olevalla kertoimella")};
    RGHintavalinta = RadioGroup(PanelForm, QStringLiteral("RGHintavalinta"), QStringLiteral("Miten hintoja muutetaan"),
                                priceChoices, Hintavalinta);
    RGPyorvalinta = RadioGroup(
        PanelForm, QStringLiteral("RGPyorvalinta"), QStringLiteral("Miten hintoja pyöristetään"),
        {QStringLiteral("Hintoja ei pyöristetä"), QStringLiteral("Hintoja pyöristetään tuotekortin asetusten mukaan")},
        Pyorvalinta);
    LblKerroin = new QLabel(QStringLiteral("Hintoja korotetaan kertoimella"), PanelForm);
    LblKerroin->setObjectName(QStringLiteral("LblKerroin"));
    // Five decimals: the multiplier 125.5 / 124 shows as 1,01210.
    NumKerroin = new NumberEdit(5, 0, 9999.99999, PanelForm);
    NumKerroin->setObjectName(QStringLiteral("NumKerroin"));
    LblKerroin->setBuddy(NumKerroin);
    QGridLayout* grid = PanelLayout();
    grid->addWidget(RGHintavalinta, 0, 0, 1, 2);
    grid->addWidget(RGPyorvalinta, 1, 0, 1, 2);
    grid->addWidget(LblKerroin, 2, 0);
    grid->addWidget(NumKerroin, 2, 1);
}

QCheckBox* TUIP3Alvkorotus::AddTarget(const QString& name, const QString& caption, int state) {
    auto* box = new QCheckBox(caption, GroupTargets);
    box->setObjectName(name);
    GroupTargets->layout()->addWidget(box);
    // The box belongs to GroupTargets and the list only points to it. The order of the AddTarget
    // calls becomes the order of CheckedStates.
    targets_.emplace_back(box, state);
    return box;
}

VatChangeRounding TUIP3Alvkorotus::Rounding() const {
    // An id of -1, meaning no button is checked, would also give None.
    return Pyorvalinta->checkedId() == 1 ? VatChangeRounding::ByProductCard : VatChangeRounding::None;
}

VatChangeMode TUIP3Alvkorotus::Mode() const {
    return Hintavalinta->checkedId() == 1 ? VatChangeMode::KeepPrices : VatChangeMode::RaisePrices;
}

double TUIP3Alvkorotus::Multiplier() const {
    return NumKerroin->Value();
}

std::vector<int> TUIP3Alvkorotus::CheckedStates() const {
    std::vector<int> states;
    // Codes come out in the order the boxes were added, not sorted: with CBLasklupa and CBJalktoim
    // checked the sales dialog returns 30, then 20. With no box checked the list is empty and no
    // document step runs.
    for (const auto& [box, state] : targets_) {
        if (box->isChecked())
            states.push_back(state);
    }
    return states;
}

TUIP3AlvkorotusMyyn::TUIP3AlvkorotusMyyn(QWidget* owner)
    : TUIP3Alvkorotus(owner, QStringLiteral("Myyntitilausten alvmuutos"),
                      QStringLiteral("Hintojen muutos kohdistetaan myyntilistoihin")) {
    // The boxes start unchecked, so accepting the dialog without a choice selects no orders.
    CBLahelupa = AddTarget(QStringLiteral("CBLahelupa"), QStringLiteral("Lähetysluvassa oleviin myyntitilauksiin"), 10);
    CBLasklupa =
        AddTarget(QStringLiteral("CBLasklupa"), QStringLiteral("Laskutusluvassa oleviin myyntitilauksiin"), 30);
    CBJalktoim =
        AddTarget(QStringLiteral("CBJalktoim"), QStringLiteral("Jälkitoimituksessa oleviin myyntitilauksiin"), 20);
    CBLaskutus = AddTarget(QStringLiteral("CBLaskutus"), QStringLiteral("Laskutuksessa oleviin myyntitilauksiin"), 40);
    CBKauslask =
        AddTarget(QStringLiteral("CBKauslask"), QStringLiteral("Kausilaskutuksessa oleviin myyntitilauksiin"), 50);
    CBNaytteet = AddTarget(QStringLiteral("CBNaytteet"), QStringLiteral("Näytteissä oleviin myyntitilauksiin"), 70);
}

TUIP3AlvkorotusOsto::TUIP3AlvkorotusOsto(QWidget* owner)
    : TUIP3Alvkorotus(owner, QStringLiteral("Ostotilausten alvmuutos"),
                      QStringLiteral("Hintojen muutos kohdistetaan ostolistoihin")) {
    // State codes have meaning only within their own kind of document: 40 is an invoicing stage of
    // a sales order but a purchase order awaiting its invoice here.
    CBOdotatoi =
        AddTarget(QStringLiteral("CBOdotatoi"), QStringLiteral("Odottaa toimitusta oleviin ostotilauksiin"), 10);
    CBOsjalkto =
        AddTarget(QStringLiteral("CBOsjalkto"), QStringLiteral("Jälkitoimituksessa oleviin ostotilauksiin"), 20);
    CBOstolask = AddTarget(QStringLiteral("CBOstolask"), QStringLiteral("Odottaa laskua oleviin ostotilauksiin"), 40);
}

TUIP3AlvkorotusTarjous::TUIP3AlvkorotusTarjous(QWidget* owner)
    : TUIP3Alvkorotus(owner, QStringLiteral("Tarjousten alvmuutos"),
                      QStringLiteral("Hintojen muutos kohdistetaan tarjouksiin")) {
    // Open offers come first with 20, then handled ones with 100 and templates with 10, and they
    // are processed in that order.
    CBAvoimet =
        AddTarget(QStringLiteral("CBAvoimet"), QStringLiteral("Avoimissa tarjouksissa oleviin tarjouksiin"), 20);
    CBKasitellyt = AddTarget(QStringLiteral("CBKasitellyt"),
                             QStringLiteral("Käsitellyissa tarjouksissa oleviin tarjouksiin"), 100);
    CBPohjat = AddTarget(QStringLiteral("CBPohjat"), QStringLiteral("Tarjouspohjissa oleviin tarjouksiin"), 10);
}

} // namespace orvel
