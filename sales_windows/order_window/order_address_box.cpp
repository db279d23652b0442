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

QGroupBox* MakeAddressBox(QWidget* page, const AddressBoxNaming& naming, const QString& title, const QString& prefix,
                          const AddressBoxFields& fields) {
    // The party's number field shows ten characters; every line holds 30
    // and the phone view 20.
    constexpr int numberWidth = 10;
    constexpr int lineLength = 30;
    constexpr int phoneWidth = 20;
    auto* box = new QGroupBox(title, page);
    box->setObjectName(QStringLiteral("Group") + prefix + QString::fromLatin1(naming.boxEnd));
    const auto fieldName = [&](std::size_t line) {
        return QStringLiteral("Edit") + prefix + QString::fromLatin1(naming.fieldEnds[line]);
    };
    QLineEdit* number = MakeTextField(box, fieldName(0), lineLength);
    number->setFixedWidth(FieldWidthFor(number, numberWidth));
    *fields.lines[0] = number;
    QToolButton* picker = MakeSpeedButton(box, QStringLiteral("SB") + prefix + QString::fromLatin1(naming.pickerEnd));
    *fields.picker = picker;
    const QString phoneName = QStringLiteral("View") + prefix + QStringLiteral("puh");
    QLineEdit* phone = MakeViewField(box, phoneName, phoneWidth);
    *fields.phone = phone;
    for (std::size_t line = 1; line < fields.lines.size(); ++line)
        *fields.lines[line] = MakeTextField(box, fieldName(line), lineLength);

    std::vector<QWidget*> numberLine{number, picker};
    if (naming.phoneCaption != nullptr)
        numberLine.push_back(
            MakeFieldLabel(box, QStringLiteral("Lbl") + phoneName.mid(4), QString::fromUtf8(naming.phoneCaption)));
    numberLine.push_back(phone);
    auto* grid = new QGridLayout(box);
    for (std::size_t line = 0; line < fields.lines.size(); ++line) {
        QWidget* field = *fields.lines[line];
        const int row = static_cast<int>(line);
        const QString labelName = QStringLiteral("Lbl") + prefix + QString::fromLatin1(naming.labelEnds[line]);
        grid->addWidget(MakeFieldLabel(box, labelName, QString::fromUtf8(naming.captions[line]), field), row, 0);
        grid->addWidget(line == 0 ? PackLeft(box, numberLine) : field, row, 1);
    }
    return box;
}

} // namespace orvel
