#pragma once

#include <QImage>
#include <QSize>
#include <vector>

namespace vorka {

// A list of pictures of one size, drawn transparently. The pictures are blank until a caller
// replaces them; each is made the first time it is asked for.
class PictureList {
public:
    PictureList(int count, QSize size) : count_(count), size_(size), images_(static_cast<size_t>(count)) {}

    int count() const { return count_; }
    QSize size() const { return size_; }

    const QImage& picture(int index) const;
    void replace(int index, const QImage& image);

private:
    int count_;
    QSize size_;
    mutable std::vector<QImage> images_;
};

}  // namespace vorka
