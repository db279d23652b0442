/*
 * Builds the menus, toolbars, labelled rows, radio groups and entry fields of forms, and checks
 * what is typed into those fields. Tags travel in an action's data: AddMenuItem and AddToolButton
 * store them and ActionTag reads them back. NumberEdit and DecimalSpinBox share NumberTextState
 * for judging text, and ReadNumberText and ShowNumberText for converting it, so both take and show
 * numbers alike.
 */
#include "platform/ui/form_building.h"

#include "platform/ui/number_text.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QToolTip>

#include <algorithm>
#include <optional>

namespace orvel {

// An action without data gives an invalid QVariant, whose toInt is 0, so a null action, an
// untagged one and one tagged 0 all read alike.
int ActionTag(const QAction* action) {
    return action == nullptr ? 0 : action->data().toInt();
}

QMenuBar* AddMainMenu(QWidget* window) {
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("MainMenu"));
    // The window needs its layout set before this call, since layout() is null without one.
    window->layout()->setMenuBar(bar);
    return bar;
}

QMenu* AddMenu(QMenuBar* bar, const QString& name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name + QStringLiteral("Action"));
    return menu;
}

QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut, int tag) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
    item->setData(tag);
    return item;
}

QAction* AddMenuSeparator(QMenu* menu, const QString& name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

namespace {

// The record navigator's arrows drawn in the palette's text colour: the
// style's stand-ins (media and arrow pixmaps) are pale grey in several
// styles and read as disabled while they work. Qt greys the icon itself for
// a disabled button. edge: a bar before (-1) or after (1) the arrow, or none.
QIcon NavigatorArrow(bool left, int edge) {
    constexpr int kSize = 20;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QApplication::palette().color(QPalette::Active, QPalette::WindowText));
    // The triangle spans x 5 to 14 pointing left and 6 to 15 pointing right, its tip at
    // mid-height. The bar is 2 wide and touches the tip, from 3 to 5 or from 15 to 17; its side
    // follows left, and edge only decides whether it is drawn.
    const double tip = left ? 5.0 : 15.0;
    const double base = left ? 14.0 : 6.0;
    painter.drawPolygon(QPolygonF({QPointF(base, 4.0), QPointF(tip, 10.0), QPointF(base, 16.0)}));
    if (edge != 0) {
        const double x = left ? 3.0 : 15.0;
        painter.drawRect(QRectF(x, 4.0, 2.0, 12.0));
    }
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon StandardToolIcon(ToolIcon icon) {
    const auto themed = [](const char* name, QStyle::StandardPixmap fallback) {
        return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
    };
    switch (icon) {
    case ToolIcon::Close:
        return themed("window-close", QStyle::SP_DialogCloseButton);
    case ToolIcon::Print:
        return themed("document-print", QStyle::SP_FileDialogDetailedView);
    case ToolIcon::Search:
        return themed("edit-find", QStyle::SP_FileDialogContentsView);
    case ToolIcon::First:
        return NavigatorArrow(true, -1);
    case ToolIcon::Prior:
        return NavigatorArrow(true, 0);
    case ToolIcon::Next:
        return NavigatorArrow(false, 0);
    case ToolIcon::Last:
        return NavigatorArrow(false, 1);
    case ToolIcon::Refresh:
        return themed("view-refresh", QStyle::SP_BrowserReload);
    case ToolIcon::Add:
        return themed("list-add", QStyle::SP_FileDialogNewFolder);
    case ToolIcon::Change:
        return themed("document-edit", QStyle::SP_FileDialogInfoView);
    case ToolIcon::Accept:
        return themed("dialog-ok", QStyle::SP_DialogApplyButton);
    case ToolIcon::Help:
        return themed("help-contents", QStyle::SP_DialogHelpButton);
    case ToolIcon::Custom:
        break;
    }
    return {};
}

QToolBar* MakeToolBar(QWidget* parent, const QString& name) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(20, 20));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return bar;
}

QAction* AddToolButton(QToolBar* bar, const QString& name, const QString& hint, ToolIcon icon, int tag) {
    QAction* button = bar->addAction(StandardToolIcon(icon), hint);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setData(tag);
    return button;
}

QAction* AddToolSeparator(QToolBar* bar, const QString& name) {
    QAction* separator = bar->addSeparator();
    separator->setObjectName(name);
    return separator;
}

void ShowReadOnlyFieldsGrey(QApplication& application) {
    const QString rule =
        QStringLiteral("QLineEdit:read-only, QPlainTextEdit[readOnly=\"true\"], QTextEdit[readOnly=\"true\"] "
                       "{ background-color: palette(window); }");
    if (!application.styleSheet().contains(rule))
        application.setStyleSheet(application.styleSheet() + rule);
}

QLabel* AddFieldRow(QGridLayout* layout, const QString& labelName, const QString& caption, QWidget* field) {
    // A new QGridLayout already counts one row, so the first field goes to row 1 and row 0 stays
    // empty; after that rowCount is the row below the last one.
    const int row = layout->rowCount();
    auto* label = new QLabel(caption);
    label->setObjectName(labelName);
    label->setBuddy(field);
    layout->addWidget(label, row, 0);
    layout->addWidget(field, row, 1);
    return label;
}

TwoColumnPage MakeTwoColumnPage(QWidget* page) {
    auto* columns = new QHBoxLayout(page);
    TwoColumnPage made{new QGridLayout, new QGridLayout};
    columns->addLayout(made.left);
    columns->addSpacing(16);
    columns->addLayout(made.right);
    return made;
}

QButtonGroup* FillRadioBox(QGroupBox* box, const QString& name, const QStringList& items, QObject* owner, int columns) {
    box->setObjectName(name);
    auto* layout = new QGridLayout(box);
    auto* group = new QButtonGroup(owner);
    const int count = static_cast<int>(items.size());
    // Rounds up so that all items fit: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 per column,
    // so id 3 goes to row 0, column 1. The bounds of 1 keep this division and those by perColumn
    // off zero for an empty list or a column count of 0.
    const int perColumn = std::max(1, (count + columns - 1) / std::max(1, columns));
    for (int id = 0; id < count; ++id) {
        auto* item = new QRadioButton(items.at(id), box);
        item->setObjectName(name + QString::number(id));
        group->addButton(item, id);
        layout->addWidget(item, id % perColumn, id / perColumn);
    }
    return group;
}

void CheckRadio(QButtonGroup* group, int index) {
    if (group == nullptr)
        return;
    // An id the group lacks gives a null button, and the present choice stays.
    if (QAbstractButton* item = group->button(index); item != nullptr)
        item->setChecked(true);
}

RadioChoiceBox AddRadioChoiceBox(QGridLayout* column, QWidget* parent, const QString& boxName, const QString& caption,
                                 const QString& groupName, const QStringList& items, int columns, QObject* owner) {
    RadioChoiceBox made{new QGroupBox(caption, parent), new QButtonGroup(owner)};
    made.box->setObjectName(boxName);
    made.group->setObjectName(groupName);
    auto* layout = new QGridLayout(made.box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], made.box);
        button->setObjectName(groupName + QString::number(i));
        made.group->addButton(button, i);
        // Fills row by row, unlike FillRadioBox: with 4 items in 2 columns, item 1 stands beside
        // item 0 and item 2 starts the second row. The column count must be at least 1, as it
        // divides the index.
        layout->addWidget(button, i / columns, i % columns);
    }
    column->addWidget(made.box, column->rowCount(), 0, 1, 2);
    return made;
}

PictureValidator::PictureValidator(QString mask, QObject* parent) : QValidator(parent), mask_(std::move(mask)) {}

// Walks text and mask in step and writes capitals back into input, which the line edit then shows:
// with the mask A99, b1 becomes B1 and is taken, while bx is refused at x. No answer is
// Intermediate, so text shorter than the mask is Acceptable too. Deleting in the middle moves
// later characters under other mask letters and can be refused.
QValidator::State PictureValidator::validate(QString& input, int&) const {
    if (input.size() > mask_.size())
        return Invalid;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar m = mask_[i];
        if (m == QLatin1Char('!'))
            input[i] = input[i].toUpper();
        else if (m == QLatin1Char('A') && !input[i].isLetter())
            return Invalid;
        else if (m == QLatin1Char('A'))
            input[i] = input[i].toUpper();
        else if (m == QLatin1Char('9') && !input[i].isDigit())
            return Invalid;
    }
    return Acceptable;
}

void SetPictureMask(QLineEdit* edit, const QString& mask) {
    edit->setValidator(new PictureValidator(mask, edit));
    edit->setMaxLength(static_cast<int>(mask.size()));
}

namespace {

// Typed text of a number field: Acceptable for a number within the range
// with at most the field's decimals, Intermediate for a start of one.
QValidator::State NumberTextState(const QString& input, int decimals, double minimum, double maximum) {
    const QString text = input.trimmed();
    if (text.isEmpty() || text == QLatin1String("-"))
        return minimum < 0 || text.isEmpty() ? QValidator::Intermediate : QValidator::Invalid;
    qsizetype point = text.indexOf(QLatin1Char(','));
    if (point < 0)
        point = text.indexOf(QLatin1Char('.'));
    // With 2 decimals, 1,234 has 5 - 1 - 1 = 3 characters after the separator and is refused; with
    // 0 decimals the separator itself is.
    if (point >= 0 && (decimals == 0 || text.size() - point - 1 > decimals))
        return QValidator::Invalid;
    const std::optional<double> value = ReadNumberText(text);
    if (!value)
        return text.size() == 1 && point == 0 ? QValidator::Intermediate : QValidator::Invalid;
    // A number too small may still grow: in a range of 10 to 100, 5 is Intermediate as it can
    // become 50, whereas -1 is below min(10, 0) = 0 and 101 is above 100, so both are refused at
    // once.
    if (*value > maximum || *value < std::min(minimum, 0.0))
        return QValidator::Invalid;
    return *value < minimum ? QValidator::Intermediate : QValidator::Acceptable;
}

class NumberValidator final : public QValidator {
public:
    NumberValidator(int decimals, double minimum, double maximum, QObject* parent)
        : QValidator(parent), decimals_(decimals), minimum_(minimum), maximum_(maximum) {}

    State validate(QString& input, int&) const override {
        return NumberTextState(input, decimals_, minimum_, maximum_);
    }

private:
    int decimals_;
    double minimum_;
    double maximum_;
};

} // namespace

NumberEdit::NumberEdit(int decimals, double minimum, double maximum, QWidget* parent)
    : QLineEdit(parent), decimals_(decimals) {
    setValidator(new NumberValidator(decimals, minimum, maximum, this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A refused key says why: "L-5501" typed into a number field keeps only
    // 5501, and the user should see that the letters did not go in.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        if (typing_)
            QToolTip::showText(mapToGlobal(QPoint(0, height())), kNumbersOnlyText, this);
    });
}

void NumberEdit::keyPressEvent(QKeyEvent* event) {
    // Only a key the user typed is answered: text the program sets or tidies
    // is not the user's to be told about.
    typing_ = true;
    // inputRejected is emitted within this call and its slot runs directly, so typing_ is true
    // just then. A paste by keyboard counts as typing.
    QLineEdit::keyPressEvent(event);
    typing_ = false;
}

// Text that ReadNumberText gives no value for reads as 0.0, so a caller cannot tell it from a
// typed zero without looking at text().
double NumberEdit::Value() const {
    return ReadNumberText(text()).value_or(0.0);
}

void NumberEdit::SetValue(double value, bool zeroBlank) {
    // The test is on the exact value: 0.001 in a field of 2 decimals is not blanked, whereas -0.0
    // is, since it equals 0.0.
    if (zeroBlank && value == 0.0) {
        setText(QString());
        return;
    }
    // setText keeps even text the validator would refuse, so a value outside the range is shown,
    // not clipped.
    setText(ShowNumberText(value, decimals_));
}

DecimalSpinBox::DecimalSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {}

// This and the two conversions below must agree, because the spin box turns its value into text
// and reads that text back; leaving one to the base class would bring in the locale's separators.
// The limits are read at each check, so later changes to them count.
QValidator::State DecimalSpinBox::validate(QString& input, int&) const {
    return NumberTextState(input, decimals(), minimum(), maximum());
}

double DecimalSpinBox::valueFromText(const QString& text) const {
    return ReadNumberText(text).value_or(0.0);
}

QString DecimalSpinBox::textFromValue(double value) const {
    return ShowNumberText(value, decimals());
}

namespace {

// The frame and the margins a line edit keeps beside its text.
constexpr int kFieldFrameRoom = 16;
// Digits of an amount field: nine before the point, the point, two decimals
// and a sign.
constexpr int kAmountFieldDigits = 13;

} // namespace

int FieldWidthFor(const QWidget* field, int characters) {
    const QFontMetrics metrics(field->font());
    // Each character gets the wider of a 0 and the average glyph: at 8 pixels, 13 characters give
    // 8 * 13 + 16 = 120. The font is read now, so one set later does not change the width.
    const int glyph = qMax(metrics.horizontalAdvance(QLatin1Char('0')), metrics.averageCharWidth());
    return glyph * characters + kFieldFrameRoom;
}

QLineEdit* MakeViewField(QWidget* parent, const QString& name, int characters, bool right) {
    auto* view = new QLineEdit(parent);
    view->setObjectName(name);
    view->setReadOnly(true);
    view->setFocusPolicy(Qt::NoFocus);
    if (right) {
        view->setAlignment(Qt::AlignRight);
        view->setFixedWidth(FieldWidthFor(view, characters));
    } else {
        // A text view asks for room for 30 characters at most, so a long value does not force the
        // form wide.
        view->setMinimumWidth(FieldWidthFor(view, qMin(characters, 30)));
    }
    return view;
}

NumberEdit* MakeMoneyField(QWidget* parent, const QString& name, double limit) {
    auto* field = new NumberEdit(2, -limit, limit, parent);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(FieldWidthFor(field, kAmountFieldDigits));
    return field;
}

void AddMoneyFieldRows(QGridLayout* column, QWidget* parent, double limit, std::initializer_list<MoneyFieldRow> rows) {
    // Each row holds the address of a pointer of the caller's, which must be valid; it is filled
    // before AddFieldRow needs the field as the label's buddy.
    for (const MoneyFieldRow& row : rows) {
        *row.field = MakeMoneyField(parent, row.name, limit);
        AddFieldRow(column, row.labelName, row.caption, *row.field);
    }
}

} // namespace orvel
