/*
 * Presents an item model as a grid description and as rows to walk. First and Next move row_, and
 * Ensure makes the model fetch until that row exists; Value and Text then read the row row_ points
 * at. The walk never touches the view's current index, which only GotoBookmark sets.
 */
#include "list_print/item_model_list.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

namespace orvel {

ItemModelList::ItemModelList(QAbstractItemModel* model, QList<ListColumn> columns, int fontPointSize)
    : model_(model), columns_(std::move(columns)), fontPointSize_(fontPointSize) {
    // Without declared columns each model column becomes a left-aligned text column 64 wide,
    // captioned by its header.
    if (columns_.isEmpty() && model_ != nullptr) {
        for (int c = 0; c < model_->columnCount(); ++c)
            columns_.append({model_->headerData(c, Qt::Horizontal).toString(), {}, 64});
    }
}

// The view must not be null. Its point size is -1 when its font is set in pixels, so users of
// FontPointSize must expect that.
ItemModelList::ItemModelList(QTableView* view, QList<ListColumn> columns, QAbstractItemModel* rows)
    : ItemModelList(rows != nullptr ? rows : view->model(), std::move(columns), view->font().pointSize()) {
    view_ = view;
}

QList<ListColumn> ItemModelList::Columns() const {
    QList<ListColumn> out = columns_;
    if (view_ == nullptr || model_ == nullptr)
        return out;
    // Declared, model and view columns are matched by position. A column shows only if both the
    // declaration and the view show it, and an empty header keeps the declared caption.
    for (int c = 0; c < out.size() && c < model_->columnCount(); ++c) {
        out[c].visible = out[c].visible && !view_->isColumnHidden(c);
        out[c].width = view_->columnWidth(c);
        const QString caption = model_->headerData(c, Qt::Horizontal).toString();
        if (!caption.isEmpty())
            out[c].caption = caption;
    }
    return out;
}

bool ItemModelList::Ensure(int row) {
    if (model_ == nullptr)
        return false;
    // With 100 rows loaded, asking for row 250 fetches batch after batch until the count passes
    // 250 or the model has no more.
    while (row >= model_->rowCount() && model_->canFetchMore({}))
        model_->fetchMore({});
    return row < model_->rowCount();
}

bool ItemModelList::First() {
    row_ = 0;
    return Ensure(row_);
}

bool ItemModelList::Next() {
    ++row_;
    return Ensure(row_);
}

QVariant ItemModelList::Value(int column) const {
    if (model_ == nullptr)
        return {};
    return model_->data(model_->index(row_, column), Qt::EditRole);
}

QString ItemModelList::Text(int column, const ListColumn& format) const {
    if (model_ == nullptr)
        return {};
    const QVariant shown = model_->data(model_->index(row_, column), Qt::DisplayRole);
    // A string from the model is already in its shown form; other types are formatted by the
    // column's kind.
    if (shown.typeId() == QMetaType::QString)
        return shown.toString();
    return FormatListValue(shown, format);
}

QVariant ItemModelList::GetBookmark() {
    if (view_ == nullptr)
        return {};
    const QModelIndex current = view_->currentIndex();
    // The column travels as x and the row as y, and GotoBookmark unpacks them the same way. No
    // current cell gives an invalid bookmark, which GotoBookmark ignores.
    return current.isValid() ? QVariant(QPoint(current.column(), current.row())) : QVariant();
}

void ItemModelList::GotoBookmark(const QVariant& bookmark) {
    if (view_ == nullptr || view_->model() == nullptr || !bookmark.isValid())
        return;
    // The view's own place: a row of the view's model.
    const QPoint place = bookmark.toPoint();
    view_->setCurrentIndex(view_->model()->index(place.y(), place.x()));
}

bool ItemModelList::IsEmpty() const {
    return model_ == nullptr || model_->rowCount() == 0;
}

void ItemModelList::DisableControls() {
    if (view_ != nullptr)
        view_->setUpdatesEnabled(false);
}

void ItemModelList::EnableControls() {
    if (view_ != nullptr)
        view_->setUpdatesEnabled(true);
}

} // namespace orvel
