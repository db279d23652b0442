/*
 * Builds the two prompts for adding goods to stock and for taking them out. Each constructor
 * creates its fields on the panel supplied by the base dialog, adds them as labelled rows and
 * leaves the focus in the quantity. Nothing is written to stock here: the fields are public, and
 * the caller reads them once the prompt has been accepted.
 */
#include "products/card/stock_prompts.h"

#include "platform/ui/form_building.h"

#include <QGridLayout>
#include <QLineEdit>

namespace orvel {

namespace {

// Used with both signs, so a negative quantity or total price is within range too.
constexpr double kQuantityLimit = 999999999.99;

NumberEdit* QuantityField(QWidget* parent, const QString& name) {
    auto* edit = new NumberEdit(2, -kQuantityLimit, kQuantityLimit, parent);
    edit->setObjectName(name);
    return edit;
}

QLineEdit* UnitField(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("EditYksikko"));
    edit->setMaxLength(4);
    // Six wide letters in the field's own font leave room around the four characters allowed,
    // whatever the font size.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM")));
    return edit;
}

} // namespace

TUIP3VarastoLis::TUIP3VarastoLis(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3VarastoLis"));
    setWindowTitle(QStringLiteral("Lisää tuotteita varastoon"));
    NumMaara = QuantityField(PanelForm, QStringLiteral("NumMaara"));
    EditYksikko = UnitField(PanelForm);
    NumHintayht = QuantityField(PanelForm, QStringLiteral("NumHintayht"));
    EditAlennus = new QLineEdit(PanelForm);
    EditAlennus->setObjectName(QStringLiteral("EditAlennus"));
    // Room for a text such as 12.50. This is a plain line edit, so the text need not be a number
    // and its reader must interpret it.
    EditAlennus->setMaxLength(5);
    EditAlennus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // One decimal and no negative values, unlike the quantity and the price.
    NumAlvpros = new NumberEdit(1, 0, 999.9, PanelForm);
    NumAlvpros->setObjectName(QStringLiteral("NumAlvpros"));
    QGridLayout* grid = PanelLayout();
    AddFieldRow(grid, QStringLiteral("LblMaara"), QStringLiteral("Määrä"), NumMaara);
    AddFieldRow(grid, QStringLiteral("LblYksikko"), QStringLiteral("Yksikkö"), EditYksikko);
    AddFieldRow(grid, QStringLiteral("LblHintayht"), QStringLiteral("Hinta yht."), NumHintayht);
    AddFieldRow(grid, QStringLiteral("LblAlennus"), QStringLiteral("Alennus %"), EditAlennus);
    AddFieldRow(grid, QStringLiteral("LblAlvpros"), QStringLiteral("Sis. alv %"), NumAlvpros);
    NumMaara->setFocus();
}

QString TUIP3VarastoLis::DiscountText() const {
    return EditAlennus->text().trimmed();
}

TUIP3VarastoPois::TUIP3VarastoPois(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3VarastoPois"));
    setWindowTitle(QStringLiteral("Poista tuotteita varastosta"));
    NumMaara = QuantityField(PanelForm, QStringLiteral("NumMaara"));
    EditYksikko = UnitField(PanelForm);
    AddFieldRow(PanelLayout(), QStringLiteral("LblMaara"), QStringLiteral("Määrä"), NumMaara);
    AddFieldRow(PanelLayout(), QStringLiteral("LblYksikko"), QStringLiteral("Yksikkö"), EditYksikko);
    NumMaara->setFocus();
}

} // namespace orvel
