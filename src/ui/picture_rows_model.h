#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>

#include <functional>

namespace vnovla::ui {

// A long list of text rows with a picture each, for a list view with uniform rows: the view
// asks only for the rows it shows, so a row's picture is made when the row first comes into
// view and kept until the rows change.
class PictureRowsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using RowText = std::function<QString(int row)>;
    using RowPicture = std::function<QIcon(int row)>;

    PictureRowsModel(RowText text, RowPicture picture, QObject* parent = nullptr);

    // The rows are now count rows; every picture made so far is dropped.
    void reset(int count);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    RowText text_;
    RowPicture picture_;
    int count_ = 0;
    mutable QHash<int, QIcon> pictures_;
};

} // namespace vnovla::ui
