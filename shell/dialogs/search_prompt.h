#pragma once

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvel {

// The one-field search prompt: a label, a field with a picture mask ("X" for
// any character when textMode is 1, "9" for digits only, maxLength of them)
// and "OK" / "Peruuta". The caller's text fills the field, unselected so that
// typing goes on after it; OK writes the field back into the caller's text,
// Peruuta leaves it as it was. Shown modally in the middle of the screen.
class TVEK4Search : public QDialog {
    Q_OBJECT
public:
    TVEK4Search(QWidget* owner, const QString& caption, const QString& prompt, std::uint16_t maxLength, QString& text,
                std::uint8_t textMode);

    QLabel* LblHaku;
    QLineEdit* EditHaku;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void FormCreate();
    void OKBtnClick();
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString& text_;
};

// Shows the prompt modally; true when accepted (text then holds the field).
bool RunSearchPrompt(QWidget* owner, const QString& caption, const QString& prompt, std::uint16_t maxLength,
                     QString& text, std::uint8_t textMode);

} // namespace orvel
