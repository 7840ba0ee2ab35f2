/*
 * Gives each command number a standard icon of the current Qt style by adding icons to the image
 * list in number order. An image's position in the list is its command number, so every number
 * below Count needs an entry, used or not.
 */
#include "framework/CommandImages.h"

#include "platform/toolkit/ImageList.h"

#include <QApplication>
#include <QStyle>

#include <array>
#include <optional>

namespace {
using Picture = std::optional<QStyle::StandardPixmap>;

// Slots not assigned here stay nullopt. Two commands may share a picture, as Verify and
// VerifyButton do.
constexpr std::array<Picture, CommandImage::Count> Pictures() {
    std::array<Picture, CommandImage::Count> pictures{};
    pictures[CommandImage::Print] = QStyle::SP_FileDialogContentsView;
    pictures[CommandImage::Add] = QStyle::SP_FileIcon;
    pictures[CommandImage::Edit] = QStyle::SP_FileDialogDetailedView;
    pictures[CommandImage::Delete] = QStyle::SP_TrashIcon;
    pictures[CommandImage::Undo] = QStyle::SP_ArrowBack;
    pictures[CommandImage::Refresh] = QStyle::SP_BrowserReload;
    pictures[CommandImage::Close] = QStyle::SP_DialogCloseButton;
    pictures[CommandImage::VerifyButton] = QStyle::SP_DialogApplyButton;
    pictures[CommandImage::Adjust] = QStyle::SP_CommandLink;
    pictures[CommandImage::Open] = QStyle::SP_FileDialogInfoView;
    pictures[CommandImage::Find] = QStyle::SP_FileDialogListView;
    pictures[CommandImage::Export] = QStyle::SP_DialogSaveButton;
    pictures[CommandImage::Verify] = QStyle::SP_DialogApplyButton;
    pictures[CommandImage::SelectOption] = QStyle::SP_DialogYesButton;
    pictures[CommandImage::UnVerify] = QStyle::SP_DialogCancelButton;
    return pictures;
}
} // namespace

void FillCommandImages(ImageList* images) {
    // A list that already holds images is left alone, so repeated calls do not append a second set
    // and shift nothing.
    if (!images || images->Count() > 0)
        return;
    QStyle* style = QApplication::style();
    // Adds an empty icon for an unused number, such as 1, so that Edit still lands at 3.
    for (const Picture& picture : Pictures())
        images->Add(picture && style ? style->standardIcon(*picture) : QIcon());
}
