/*
 * Serves pictures of one fixed size by index, creating blank ones on demand.
 */
#include "session/PictureList.h"

#include <stdexcept>

namespace vorka {

// An empty slot is filled with a transparent picture on first use and kept, so callers never
// receive a null image for a valid size.
const QImage& PictureList::picture(int index) const {
    QImage& image = images_.at(static_cast<size_t>(index));
    if (image.isNull()) {
        image = QImage(size_, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    return image;
}

// Stretches the image to the list's size without keeping its proportions: 512x512 becomes 256x150
// in a list of that size. A null image stays null when scaled, so the slot turns blank at the next
// picture() call.
void PictureList::replace(int index, const QImage& image) {
    images_.at(static_cast<size_t>(index)) = image.scaled(size_);
}

}  // namespace vorka
