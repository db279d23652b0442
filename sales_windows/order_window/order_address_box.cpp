#include "sales_windows/order_window/order_address_box.h"

#include "platform/ui/form_building.h"
#include "sales_windows/order_window/order_fields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <vector>

namespace orvel {

namespace {

// Characters the party's number field shows.
constexpr int kPartyNumberWidth = 10;
// Characters every line of an address holds.
constexpr int kAddressLineLength = 30;
constexpr int kPhoneViewWidth = 20;

} // namespace

QGroupBox* MakeAddressBox(QWidget* page, const AddressBoxNaming& naming, const QString& title, const QString& boxName,
                          const QString& prefix, const AddressBoxFields& fields) {
    auto* box = new QGroupBox(title, page);
    box->setObjectName(boxName);
    const auto fieldName = [&](std::size_t line) {
        return QStringLiteral("Edit") + prefix + QString::fromLatin1(naming.fieldEnds[line]);
    };
    QLineEdit* number = MakeTextField(box, fieldName(0), kAddressLineLength);
    number->setFixedWidth(FieldWidthFor(number, kPartyNumberWidth));
    *fields.lines[0] = number;
    *fields.picker = MakeSpeedButton(box, fields.pickerName);
    *fields.phone = MakeViewField(box, fields.phoneName, kPhoneViewWidth);
    for (std::size_t line = 1; line < fields.lines.size(); ++line)
        *fields.lines[line] = MakeTextField(box, fieldName(line), kAddressLineLength);

    std::vector<QWidget*> numberLine{number, *fields.picker};
    if (naming.phoneCaption != nullptr)
        numberLine.push_back(MakeFieldLabel(box, QStringLiteral("Lbl") + fields.phoneName.mid(4),
                                            QString::fromUtf8(naming.phoneCaption)));
    numberLine.push_back(*fields.phone);
    auto* grid = new QGridLayout(box);
    for (std::size_t line = 0; line < fields.lines.size(); ++line) {
        QWidget* field = *fields.lines[line];
        const int row = static_cast<int>(line);
        grid->addWidget(MakeFieldLabel(box,
                                       QStringLiteral("Lbl") + prefix + QString::fromLatin1(naming.labelEnds[line]),
                                       QString::fromUtf8(naming.captions[line]), field),
                        row, 0);
        grid->addWidget(line == 0 ? PackLeft(box, numberLine) : field, row, 1);
    }
    return box;
}

} // namespace orvel
