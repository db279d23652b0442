#pragma once

#include <QDate>
#include <QLineEdit>
#include <QObject>

namespace orvel {

// Stands for a form's entry controller: the date edits of the form read
// two-digit years with its epoch. A form owns one, named as the form names it
// (ControllerOK, ControllerForm).
class EntryController final : public QObject {
    Q_OBJECT
public:
    EntryController(const QString& name, int epoch, QObject* parent);
    int Epoch() const { return epoch_; }
    void SetEpoch(int epoch) { epoch_ = epoch; }

private:
    int epoch_;
};

// A date entry field read as "d.m.yy" or "d.m.yyyy" ("." = today). Two-digit
// years follow the epoch set on the field, or else that of the entry
// controller of the nearest enclosing form, or else 2000. A valid date is
// shown again as "d.M.yyyy" when editing ends.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The date typed; an invalid QDate for an empty field or unreadable text.
    QDate Date() const;
    // Shows the date; an invalid date empties the field.
    void SetDate(const QDate& date);
    // True when the field is empty or holds a readable date.
    bool HasValidInput() const;

    int Epoch() const;
    void SetEpoch(int epoch) { ownEpoch_ = epoch; }

private:
    void Normalise();

    int ownEpoch_ = 0; // 0 = follow the form's controller
};

} // namespace orvel
