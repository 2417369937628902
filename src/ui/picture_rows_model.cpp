/*
 * Serves rows whose text comes from one callback and whose icon comes from another. data asks for
 * a row's icon only on its first decoration request and caches it until reset replaces the count
 * and empties the cache.
 */
#include "ui/picture_rows_model.h"

namespace vnovla::ui {

PictureRowsModel::PictureRowsModel(RowText text, RowPicture picture, QObject* parent)
    : QAbstractListModel(parent), text_(std::move(text)), picture_(std::move(picture))
{}

void PictureRowsModel::reset(int count)
{
    beginResetModel();
    count_ = count;
    pictures_.clear();
    endResetModel();
}

int PictureRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count_;
}

QVariant PictureRowsModel::data(const QModelIndex& index, int role) const
{
    // Rows at or beyond count_ give nothing, so a stale index left over after a shrink never
    // reaches the callbacks.
    if (!index.isValid() || index.row() >= count_)
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text_(row);
    case Qt::DecorationRole: {
        const auto made = pictures_.constFind(row);
        if (made != pictures_.constEnd())
            return *made;
        const QIcon picture = picture_(row);
        pictures_.insert(row, picture);
        return picture;
    }
    default:
        return {};
    }
}

} // namespace vnovla::ui
