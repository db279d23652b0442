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

QGroupBox* MakeAddressBox(QWidget* page, const AddressBoxNaming& naming, std::size_t box,
                          const std::array<QLineEdit**, 6>& lines, QToolButton** picker) {
    // The party's number field shows ten characters; every line holds 30
    // and the phone view 20.
    constexpr int numberWidth = 10;
    constexpr int lineLength = 30;
    constexpr int phoneWidth = 20;
    constexpr std::size_t lineCount = 5;
    const QString prefix = QString::fromLatin1(naming.prefixes[box]);
    auto* group = new QGroupBox(QString::fromUtf8(naming.titles[box]), page);
    group->setObjectName(QStringLiteral("Group") + prefix + QString::fromLatin1(naming.boxEnd));
    const auto fieldName = [&](std::size_t line) {
        return QStringLiteral("Edit") + prefix + QString::fromLatin1(naming.fieldEnds[line]);
    };
    QLineEdit* number = MakeTextField(group, fieldName(0), lineLength);
    number->setFixedWidth(FieldWidthFor(number, numberWidth));
    *lines[0] = number;
    *picker = MakeSpeedButton(group, QStringLiteral("SB") + prefix + QString::fromLatin1(naming.pickerEnd));
    const QString phoneName = QStringLiteral("View") + prefix + QStringLiteral("puh");
    QLineEdit* phone = MakeViewField(group, phoneName, phoneWidth);
    *lines[lineCount] = phone;
    for (std::size_t line = 1; line < lineCount; ++line)
        *lines[line] = MakeTextField(group, fieldName(line), lineLength);

    std::vector<QWidget*> numberLine{number, *picker};
    if (naming.phoneCaption != nullptr)
        numberLine.push_back(
            MakeFieldLabel(group, QStringLiteral("Lbl") + phoneName.mid(4), QString::fromUtf8(naming.phoneCaption)));
    numberLine.push_back(phone);
    auto* grid = new QGridLayout(group);
    for (std::size_t line = 0; line < lineCount; ++line) {
        QWidget* field = *lines[line];
        const int row = static_cast<int>(line);
        const QString labelName = QStringLiteral("Lbl") + prefix + QString::fromLatin1(naming.labelEnds[line]);
        grid->addWidget(MakeFieldLabel(group, labelName, QString::fromUtf8(naming.captions[line]), field), row, 0);
        grid->addWidget(line == 0 ? PackLeft(group, numberLine) : field, row, 1);
    }
    return group;
}

} // namespace orvel
