// The texts of the export that the user reads, without Qt: the messages and
// captions of the run (CP932) and the export dialog's CP932 texts. The texts
// of the export's windows are in gui/export/export_gui_texts.h.
#pragma once

#include "platform/cp932.h"

namespace kivor {

KIVOR_CP932_TEXT(kCaptionCaution, "注意")
KIVOR_CP932_TEXT(kCaptionConfirm, "確認")
KIVOR_CP932_TEXT(kCaptionSuccess, "成功")
KIVOR_CP932_TEXT(kNoExportFolder, "HTML ファイルを書き出すフォルダを指定してください。")
KIVOR_CP932_TEXT(kNoMainFileName, "メインの HTML ファイル名を指定してください。")
KIVOR_CP932_TEXT(kFolderQuestionStart, "フォルダ ")
KIVOR_CP932_TEXT(kFolderQuestionEnd, " は存在しません。作成しますか。")
KIVOR_CP932_TEXT(kMainFileIsDiaryFile,
                 "メインの HTML ファイルに日記のファイル (*.kv1, kivor.ini, header.txt, "
                 "footer.txt) は指定できません。")
KIVOR_CP932_TEXT(kMainFileNotPlain,
                 "メインの HTML ファイル名には、フォルダを含まないファイル名 (/ と \\ を含まず、"
                 ". や .. でない名前) を指定してください。")
KIVOR_CP932_TEXT(kMainFileIsFeed,
                 "メインの HTML ファイルに feed.xml は指定できません。今日のウェブ向けのページでは"
                 "フィードがこの名前で書き出されます。")
KIVOR_CP932_TEXT(kMakeFolderFailed, "フォルダの作成に失敗しました。")
KIVOR_CP932_TEXT(kExportDone, "HTML ファイルの書き出しが完了しました。")
KIVOR_CP932_TEXT(kCaptionCancelled, "中止")
KIVOR_CP932_TEXT(kExportCancelled,
                 "HTML ファイルの書き出しを中止しました。どのページも完全なまま残っています。")
// The page counts that follow either message: " (書き出し N ページ、変更なし M ページ)".
KIVOR_CP932_TEXT(kCountsWritten, " (書き出し ")
KIVOR_CP932_TEXT(kCountsUnchanged, " ページ、変更なし ")
KIVOR_CP932_TEXT(kCountsEnd, " ページ)")

// The file failures of the passes; the file's name follows directly.
KIVOR_CP932_TEXT(kLayout1Failed044, "ファイルの操作に失敗しました:044 ")
KIVOR_CP932_TEXT(kLayout2Failed024, "ファイルの操作に失敗しました:024 ")
KIVOR_CP932_TEXT(kLayout3Failed049, "ファイルの作成、あるいは更新に失敗しました。:049 ")
KIVOR_CP932_TEXT(kLastMonthPageFailed021, "ファイルのオープンに失敗しました。:021 ")

// The export dialog: the notice before the preview opens (the path of the
// main page comes first) and its caption, the title its reset button puts
// back, and a chosen folder the settings cannot hold.
KIVOR_CP932_TEXT(kPreviewSuffix, "をプレビューとして開きます。")
KIVOR_CP932_TEXT(kPreviewCaption, "確認")
KIVOR_CP932_TEXT(kDefaultTitle, "私の日記")
KIVOR_CP932_TEXT(kFolderNotUsable,
                 "選択したフォルダは使用できません。フォルダの名前が長すぎるか、"
                 "使用できない文字を含んでいます。")

}  // namespace kivor
