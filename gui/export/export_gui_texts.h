// The texts of the export's windows: the export dialog's caption, buttons
// and labels, the folder chooser's prompt and the progress dialog. The
// messages of the run and the dialog's CP932 texts are in
// export/export_texts.h.
#pragma once

#include <QString>
#include <cstddef>

namespace kivor {

// The caption of the export dialog and of its progress dialog.
inline QString ExportCaption() {
    return QStringLiteral("日記を HTML ファイルへ書き出し");
}

// The export dialog, in tab order.
inline QString StartExportButtonText() {
    return QStringLiteral("日記ファイル (HTMLファイル) 作成の開始");
}
inline QString PreviewButtonText() {
    return QStringLiteral("プレビュー");
}
inline QString Layout1ButtonText() {
    return QStringLiteral("タイプ1");
}
inline QString Layout2ButtonText() {
    return QStringLiteral("タイプ2");
}
inline QString Layout3ButtonText() {
    return QStringLiteral("タイプ3");
}
inline QString BrowseFolderButtonText() {
    return QStringLiteral("参照");
}
inline QString ExportDetailsButtonText() {
    return QStringLiteral("細かい設定");
}
inline QString ExportResetButtonText() {
    return QStringLiteral("最初の設定に戻す");
}
inline QString ExportCloseButtonText() {
    return QStringLiteral("閉じる");
}
inline QString ExportFolderLabel() {
    return QStringLiteral("HTML ファイルを書き出すフォルダ");
}
inline QString ExportModernCheckText() {
    return QStringLiteral("今の Web 向けのページ");
}
inline QString CompactHtmlText() {
    return QStringLiteral("iモード用のコンパクトな HTML を作成");
}
inline QString MainFileNameLabel() {
    return QStringLiteral("メインの HTML ファイル名");
}
inline QString TitleNameLabel() {
    return QStringLiteral("タイトル名");
}
inline QString ExportCancelButtonText() {
    return QStringLiteral("キャンセル");
}

// The prompt of the folder chooser behind "参照".
inline QString ExportFolderPrompt() {
    return QStringLiteral("HTML ファイル書き出しフォルダを選択してください。");
}

// The progress dialog: its button and the line above the bar.
inline QString ExportStopButtonText() {
    return QStringLiteral("中止");
}
inline QString ExportProgressLabelText(std::size_t done, std::size_t total) {
    return QStringLiteral("HTML ファイルを書き出しています (%1 / %2 日)").arg(done).arg(total);
}

}  // namespace kivor
