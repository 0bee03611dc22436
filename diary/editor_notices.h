// The editor's notices in the status bar.
#pragma once

#include <QString>

namespace kivor {

inline QString AutoSavedNotice() {
    return QStringLiteral("自動保存されました");
}
inline QString UnreadableEntryNotice() {
    return QStringLiteral(
        "この日の日記ファイルを読み込めないため、表示のみです。"
        "このファイルには保存しません。");
}
inline QString UnshowableEntryNotice() {
    return QStringLiteral(
        "この日の日記ファイルには表示できないデータが含まれているため、"
        "表示のみです。このファイルには保存しません。");
}
inline QString SaveFailedNotice(const QString& reason, const QString& file) {
    return QStringLiteral("日記を保存できませんでした: %1 (%2)").arg(reason, file);
}
inline QString SaveFailedMessage(const QString& file, const QString& reason) {
    return QStringLiteral(
               "日記を保存できませんでした。\n%1\n%2\n\n"
               "書いた内容は消えずに編集画面に残っています。"
               "原因を取り除いてからもう一度保存するか、内容をコピーして保管してください。")
        .arg(file, reason);
}
inline QString ReloadedNotice(const QString& file) {
    return QStringLiteral("他のプログラムが変更した日記を読み込み直しました (%1)").arg(file);
}
inline QString DeletedElsewhereNotice(const QString& file) {
    return QStringLiteral("この日の日記ファイルは他のプログラムで削除されました (%1)").arg(file);
}
inline QString RecreatedNotice(const QString& file) {
    return QStringLiteral("他のプログラムで削除された日記ファイルを、書いた内容で保存しました (%1)")
        .arg(file);
}
inline QString ConflictQuestion(const QString& file, const QString& kept) {
    return QStringLiteral(
               "この日の日記ファイル %1 は、編集中に他のプログラムで変更されました。\n\n"
               "編集中の内容を日記にしますか。\n\n"
               "はい: 編集中の内容を日記にし、ファイルにあった内容は %2 に残します。\n"
               "いいえ: ファイルにある内容を日記にし、編集中の内容は %2 に残します。")
        .arg(file, kept);
}
inline QString ConflictKeptNotice(const QString& kept) {
    return QStringLiteral("日記にしなかった方の内容を残しました: %1").arg(kept);
}
inline QString RestoredNotice(const QString& file) {
    return QStringLiteral(
               "前回保存されなかった内容を復元しました。保存するとファイルに書き込みます (%1)")
        .arg(file);
}
inline QString RecoveredConflictQuestion(const QString& file, const QString& kept) {
    return QStringLiteral(
               "前回保存されなかった内容を復元します。ただし、この日の日記ファイル %1 は、"
               "その後で他のプログラムによって変更されています。\n\n"
               "復元した内容を日記にしますか。\n\n"
               "はい: 復元した内容を日記にし、ファイルにあった内容は %2 に残します。\n"
               "いいえ: ファイルにある内容を日記にし、復元した内容は %2 に残します。")
        .arg(file, kept);
}
inline QString JournalFailedNotice(const QString& reason) {
    return QStringLiteral("書きかけの内容の控えを保存できませんでした: %1").arg(reason);
}
inline QString CannotStoreCharacterNotice() {
    return QStringLiteral("日記に保存できない文字が含まれているため、入力できません。");
}
inline QString TextLimitNotice() {
    return QStringLiteral("日記の長さが上限に達するため、入力できません。");
}

}  // namespace kivor
