<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ja_JP">
<!-- Kept by hand: every program text is its Japanese source, in the one context "vnovla".
     Texts with values (numbers, paths, causes) are entered by their pattern with %1, %2...
     Add new texts at the end of the context. TranslationTest runs lupdate over src/ and lists
     every marked text (VNOVLA_TEXT in core, translated("...") in the windows) missing here;
     do not let lupdate write this file: it would split it into guessed contexts. -->
<context>
    <name>vnovla</name>
    <message>
        <source>メニュー</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>ページ(&amp;P)</source>
        <translation>&amp;Page</translation>
    </message>
    <message>
        <source>ページナンバーでジャンプ(&amp;J)</source>
        <translation>&amp;Jump to page number</translation>
    </message>
    <message>
        <source>ページタイトルでジャンプ(&amp;L)</source>
        <translation>Jump to page tit&amp;le</translation>
    </message>
    <message>
        <source>ページタイトル変更(&amp;C)</source>
        <translation>&amp;Change page title</translation>
    </message>
    <message>
        <source>ページ追加(&amp;E)</source>
        <translation>Add pag&amp;e</translation>
    </message>
    <message>
        <source>ページ削除(&amp;D)</source>
        <translation>&amp;Delete last page</translation>
    </message>
    <message>
        <source>タイトルバーに時計を表示(&amp;T)</source>
        <translation>Clock in &amp;title bar</translation>
    </message>
    <message>
        <source>常に手前に表示(&amp;V)</source>
        <translation>&amp;Always on top</translation>
    </message>
    <message>
        <source>オプション(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>アラーム(&amp;R)</source>
        <translation>Ala&amp;rm</translation>
    </message>
    <message>
        <source>1分後</source>
        <translation>In 1 minute</translation>
    </message>
    <message>
        <source>3分後</source>
        <translation>In 3 minutes</translation>
    </message>
    <message>
        <source>5分後</source>
        <translation>In 5 minutes</translation>
    </message>
    <message>
        <source>時間を指定する</source>
        <translation>At a set time</translation>
    </message>
    <message>
        <source>その他(&amp;A)</source>
        <translation>Oth&amp;er</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙの検索(&amp;F)</source>
        <translation>&amp;Find files</translation>
    </message>
    <message>
        <source>日付と時刻の設定(&amp;T)</source>
        <translation>Date and &amp;time settings</translation>
    </message>
    <message>
        <source>ごみ箱を空にする(&amp;R)</source>
        <translation>Empty t&amp;rash</translation>
    </message>
    <message>
        <source>最近使ったファイルのリストを削除(&amp;S)</source>
        <translation>Clear recent file li&amp;st</translation>
    </message>
    <message>
        <source>特殊フォルダを開く(&amp;O)</source>
        <translation>&amp;Open special folder</translation>
    </message>
    <message>
        <source>マイドキュメント(&amp;M)</source>
        <translation>&amp;My documents</translation>
    </message>
    <message>
        <source>デスクトップ(&amp;D)</source>
        <translation>&amp;Desktop</translation>
    </message>
    <message>
        <source>ゴミ箱(&amp;L)</source>
        <translation>&amp;Trash</translation>
    </message>
    <message>
        <source>コントロールパネル(&amp;C)</source>
        <translation>&amp;Control panel</translation>
    </message>
    <message>
        <source>IMEのプロパティ(&amp;P)</source>
        <translation>Input method &amp;properties</translation>
    </message>
    <message>
        <source>辞書選択(&amp;D)</source>
        <translation>Choose &amp;dictionary</translation>
    </message>
    <message>
        <source>単語登録(&amp;E)</source>
        <translation>R&amp;egister a word</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;V)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>終了(&amp;W)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Popupボタンの編集</source>
        <translation>Button popup</translation>
    </message>
    <message>
        <source>ボタンの登録、編集(&amp;E)</source>
        <translation>R&amp;egister or edit button</translation>
    </message>
    <message>
        <source>ボタンのコピー/移動(&amp;M)</source>
        <translation>Copy or &amp;move buttons</translation>
    </message>
    <message>
        <source>ボタンのクリア(&amp;D)</source>
        <translation>C&amp;lear button</translation>
    </message>
    <message>
        <source>フォルダを開く(&amp;O)</source>
        <translation>&amp;Open folder</translation>
    </message>
    <message>
        <source>起動後ﾉﾌﾞﾗを閉じる(&amp;C)</source>
        <translation>&amp;Close launcher after start</translation>
    </message>
    <message>
        <source>タスクトレイ用</source>
        <translation>Tray</translation>
    </message>
    <message>
        <source>← 前のページ</source>
        <translation>← Previous page</translation>
    </message>
    <message>
        <source>→ 次のページ</source>
        <translation>→ Next page</translation>
    </message>
    <message>
        <source>トレイから出す</source>
        <translation>Restore from tray</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>CPU使用率</source>
        <translation>CPU usage</translation>
    </message>
    <message>
        <source>物理メモリ使用率</source>
        <translation>Physical memory usage</translation>
    </message>
    <message>
        <source>仮想メモリ使用率</source>
        <translation>Virtual memory usage</translation>
    </message>
    <message>
        <source>システムリソース使用率</source>
        <translation>System resource usage</translation>
    </message>
    <message>
        <source>GDIリソース使用率</source>
        <translation>GDI resource usage</translation>
    </message>
    <message>
        <source>USERリソース使用率</source>
        <translation>USER resource usage</translation>
    </message>
    <message>
        <source>ドライブ使用率</source>
        <translation>Drive usage</translation>
    </message>
    <message>
        <source>ページ番号</source>
        <translation>Page number</translation>
    </message>
    <message>
        <source>追加削除は最後のページが対象になります</source>
        <translation>Adding and deleting apply to the last page</translation>
    </message>
    <message>
        <source>ジャンプするページ番号</source>
        <translation>Page number to jump to</translation>
    </message>
    <message>
        <source>現在のページの登録ボタンをすべて実行します</source>
        <translation>Runs every registered button of this page</translation>
    </message>
    <message>
        <source>ページのタイトルです。右クリックで変更を選び、Enterで決定、Escでキャンセルできます</source>
        <translation>The page's title. Right-click to change it; Enter accepts, Esc cancels</translation>
    </message>
    <message>
        <source>リターンで決定、ESCでキャンセルできます</source>
        <translation>Enter accepts, Esc cancels</translation>
    </message>
    <message>
        <source>ページタイトルの変更</source>
        <translation>Change page title</translation>
    </message>
    <message>
        <source>ページタイトルを選んでジャンプ</source>
        <translation>Choose a page title to jump to</translation>
    </message>
    <message>
        <source>ページタイトルの一覧</source>
        <translation>Page titles</translation>
    </message>
    <message>
        <source>ドライブの選択</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>ウィンドウの状態を保存できませんでした。
%1</source>
        <translation>The window state could not be saved.
%1</translation>
    </message>
    <message>
        <source>【 登録するパス 】</source>
        <translation>[ Path to register ]</translation>
    </message>
    <message>
        <source>登録するパス</source>
        <translation>Path to register</translation>
    </message>
    <message>
        <source>登録するパスを選ぶ</source>
        <translation>Choose the path to register</translation>
    </message>
    <message>
        <source>【 アイコンファイルのパス 】</source>
        <translation>[ Icon file path ]</translation>
    </message>
    <message>
        <source>アイコンファイルのパス</source>
        <translation>Icon file path</translation>
    </message>
    <message>
        <source>アイコンファイルを選ぶ</source>
        <translation>Choose the icon file</translation>
    </message>
    <message>
        <source>【 オンマウスで表示するテキスト 】</source>
        <translation>[ Tooltip text ]</translation>
    </message>
    <message>
        <source>オンマウスで表示するテキスト</source>
        <translation>Tooltip text</translation>
    </message>
    <message>
        <source>【 アイコン 】</source>
        <translation>[ Icon ]</translation>
    </message>
    <message>
        <source>アイコンのプレビュー</source>
        <translation>Icon preview</translation>
    </message>
    <message>
        <source>ｱｲｺﾝｾﾚｸﾄ</source>
        <translation>Icon no.</translation>
    </message>
    <message>
        <source>関連ｱｲｺﾝ</source>
        <translation>Assoc.</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Page %1 :  ボタンNo. %2</source>
        <translation>Page %1 :  Button No. %2</translation>
    </message>
    <message>
        <source>実行ﾌｧｲﾙ(*.exe)</source>
        <translation>Programs (*.exe)</translation>
    </message>
    <message>
        <source>ﾃｷｽﾄﾌｧｲﾙ(*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>すべてのﾌｧｲﾙ(*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>登録</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>未登録</source>
        <translation>Not registered</translation>
    </message>
    <message>
        <source>「登録するパス」に改行が含まれているため保存できません。改行を取り除いてください。</source>
        <translation>"Path to register" contains a line break and cannot be saved. Remove the line break.</translation>
    </message>
    <message>
        <source>「オンマウスで表示するテキスト」に改行が含まれているため保存できません。改行を取り除いてください。</source>
        <translation>"Tooltip text" contains a line break and cannot be saved. Remove the line break.</translation>
    </message>
    <message>
        <source>「アイコンファイルのパス」に改行が含まれているため保存できません。改行を取り除いてください。</source>
        <translation>"Icon file path" contains a line break and cannot be saved. Remove the line break.</translation>
    </message>
    <message>
        <source>「登録するパス」が長すぎるため保存できません（%1バイトまで）。</source>
        <translation>"Path to register" is too long to be saved (%1 bytes at most).</translation>
    </message>
    <message>
        <source>「オンマウスで表示するテキスト」が長すぎるため保存できません（%1バイトまで）。</source>
        <translation>"Tooltip text" is too long to be saved (%1 bytes at most).</translation>
    </message>
    <message>
        <source>「アイコンファイルのパス」が長すぎるため保存できません（%1バイトまで）。</source>
        <translation>"Icon file path" is too long to be saved (%1 bytes at most).</translation>
    </message>
    <message>
        <source>ボタンのコピー/移動</source>
        <translation>Copy or move buttons</translation>
    </message>
    <message>
        <source>【 コピー/移動元 】</source>
        <translation>[ From ]</translation>
    </message>
    <message>
        <source>【 コピー/移動先 】</source>
        <translation>[ To ]</translation>
    </message>
    <message>
        <source>コピー/移動元</source>
        <translation>From</translation>
    </message>
    <message>
        <source>コピー/移動先</source>
        <translation>To</translation>
    </message>
    <message>
        <source>%1のページ番号</source>
        <translation>%1: page number</translation>
    </message>
    <message>
        <source>%1のページ</source>
        <translation>%1: page</translation>
    </message>
    <message>
        <source>%1のページタイトル</source>
        <translation>%1: page title</translation>
    </message>
    <message>
        <source>%1のページタイトルを選んでジャンプ</source>
        <translation>%1: choose a page title to jump to</translation>
    </message>
    <message>
        <source>%1のボタン %2</source>
        <translation>%1: button %2</translation>
    </message>
    <message>
        <source>%1のボタン %2 を選択</source>
        <translation>%1: select button %2</translation>
    </message>
    <message>
        <source>%1のページタイトルの一覧</source>
        <translation>%1: page titles</translation>
    </message>
    <message>
        <source>ページ作成</source>
        <translation>New page</translation>
    </message>
    <message>
        <source>新しいページを追加します</source>
        <translation>Adds a new page</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>選択されたボタンをコピーします</source>
        <translation>Copies the selected buttons</translation>
    </message>
    <message>
        <source>移動</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>選択されたボタンを移動します</source>
        <translation>Moves the selected buttons</translation>
    </message>
    <message>
        <source>一括処理</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>空のページへ一括で処理します</source>
        <translation>Copies or moves all into an empty page</translation>
    </message>
    <message>
        <source>編集終了</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>編集を終了します</source>
        <translation>Ends editing</translation>
    </message>
    <message>
        <source>ﾍﾟｰｼﾞﾅﾝﾊﾞｰ</source>
        <translation>Page no.</translation>
    </message>
    <message>
        <source>ﾍﾟｰｼﾞﾀｲﾄﾙ</source>
        <translation>Page title</translation>
    </message>
    <message>
        <source>ﾎﾞﾀﾝﾅﾝﾊﾞｰ</source>
        <translation>Button no.</translation>
    </message>
    <message>
        <source>物理メモリ</source>
        <translation>Phys. memory</translation>
    </message>
    <message>
        <source>仮想メモリ</source>
        <translation>Virt. memory</translation>
    </message>
    <message>
        <source>ｼｽﾃﾑﾘｿｰｽ</source>
        <translation>System res.</translation>
    </message>
    <message>
        <source>GDI ﾘｿｰｽ</source>
        <translation>GDI res.</translation>
    </message>
    <message>
        <source>ﾕｰｻﾞｰﾘｿｰｽ</source>
        <translation>User res.</translation>
    </message>
    <message>
        <source>ﾄﾞﾗｲﾌﾞの空き</source>
        <translation>Drive free</translation>
    </message>
    <message>
        <source>ﾌｫﾝﾄ/ｹﾞｰｼﾞ</source>
        <translation>Text/gauge</translation>
    </message>
    <message>
        <source>バック</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>タブ</source>
        <translation>Tabs</translation>
    </message>
    <message>
        <source>VESKA NOVLAを起動直後に最小化</source>
        <translation>Minimise VESKA NOVLA at start</translation>
    </message>
    <message>
        <source>「最小化時タスクトレイに入れる」と一緒にチェックすることにより、ﾉﾌﾞﾗ起動直後にトレイに格納できます</source>
        <translation>Checked together with "Minimise to the tray", the launcher goes to the tray as it starts</translation>
    </message>
    <message>
        <source>最小化時タスクトレイに入れる</source>
        <translation>Minimise to the tray</translation>
    </message>
    <message>
        <source>【 ALLボタンの設定 】</source>
        <translation>[ ALL button ]</translation>
    </message>
    <message>
        <source>次のボタンまでの待ち時間を有効</source>
        <translation>Wait before the next button</translation>
    </message>
    <message>
        <source>1秒 = 1000</source>
        <translation>1 s = 1000</translation>
    </message>
    <message>
        <source>実行後VESKA NOVLAを閉じる</source>
        <translation>Close VESKA NOVLA afterwards</translation>
    </message>
    <message>
        <source>ボタンで起動後VESKA NOVLAを最小化</source>
        <translation>Minimise after a button starts</translation>
    </message>
    <message>
        <source>起動時は</source>
        <translation>At start show</translation>
    </message>
    <message>
        <source>起動時に表示するページ</source>
        <translation>Page shown at start</translation>
    </message>
    <message>
        <source>ページを表示する</source>
        <translation>page</translation>
    </message>
    <message>
        <source>終了時に最近使ったﾌｧｲﾙを空にする</source>
        <translation>Clear recent files on exit</translation>
    </message>
    <message>
        <source>ホットキー</source>
        <translation>Hot-key</translation>
    </message>
    <message>
        <source>ホットキー %1 を登録できません（他のプログラムが使っているか、このキーボードにないキーです）。</source>
        <translation>Cannot register the hot-key %1 (another program uses it, or this keyboard lacks the key).</translation>
    </message>
    <message>
        <source>どこからでもﾉﾌﾞﾗを呼び出すキー（例: Ctrl+Alt+Space）</source>
        <translation>Keys that call the launcher up from anywhere (e.g. Ctrl+Alt+Space)</translation>
    </message>
    <message>
        <source>ホットキーを読めません。Ctrl、Alt、Super のどれかと1つのキーを「+」でつないでください（例: Ctrl+Alt+Space）。</source>
        <translation>The hot-key cannot be read. Join Ctrl, Alt or Super and one key with "+" (e.g. Ctrl+Alt+Space).</translation>
    </message>
    <message>
        <source>【 ボタンにﾌｧｲﾙをドロップした時 】</source>
        <translation>[ File dropped on a button ]</translation>
    </message>
    <message>
        <source>登録アプリ(*.exe)に渡して起動</source>
        <translation>Open it with the registered program</translation>
    </message>
    <message>
        <source>ドロップしたボタンに登録する</source>
        <translation>Register it on that button</translation>
    </message>
    <message>
        <source>指定時間にダイアログを出す</source>
        <translation>Show a message at the set time</translation>
    </message>
    <message>
        <source>指定時間にアラーム音を鳴らす</source>
        <translation>Sound an alarm at the set time</translation>
    </message>
    <message>
        <source>【 アラーム音の設定 】</source>
        <translation>[ Alarm sound ]</translation>
    </message>
    <message>
        <source>BEEP音</source>
        <translation>Beep</translation>
    </message>
    <message>
        <source>ｻｳﾝﾄﾞ（*.wav）</source>
        <translation>Sound (*.wav)</translation>
    </message>
    <message>
        <source>サウンドの登録</source>
        <translation>Choose the sound</translation>
    </message>
    <message>
        <source>【 色の設定 】</source>
        <translation>[ Colours ]</translation>
    </message>
    <message>
        <source>VESKA NOVLA のアイコン</source>
        <translation>VESKA NOVLA icon</translation>
    </message>
    <message>
        <source>VESKA NOVLA 説明書 (readme.txt)</source>
        <translation>VESKA NOVLA guide (readme.txt)</translation>
    </message>
    <message>
        <source>説明書のアドレス</source>
        <translation>Address of the guide</translation>
    </message>
    <message>
        <source>上のアドレスは、プログラムと一緒にインストールされた説明書です。クリックすると開きます。</source>
        <translation>The address above is the guide installed with the program; click it to open it.</translation>
    </message>
    <message>
        <source>設定1</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>設定2</source>
        <translation>More</translation>
    </message>
    <message>
        <source>ｱﾗｰﾑ</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>ｶﾗｰ</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>wavﾌｧｲﾙ(*.wav)</source>
        <translation>WAV files (*.wav)</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>グリーン調</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>ブルー調</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>レッド調</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>現在のページの登録ボタンをすべて実行しますか？</source>
        <translation>Run every registered button of this page?</translation>
    </message>
    <message>
        <source>これ以上登録できません</source>
        <translation>No more can be added.</translation>
    </message>
    <message>
        <source>ページが1つしかないため削除できません。</source>
        <translation>There is only one page; it cannot be deleted.</translation>
    </message>
    <message>
        <source>登録済みです</source>
        <translation>This button is already registered.</translation>
    </message>
    <message>
        <source>このボタンの登録内容をクリアしますか？</source>
        <translation>Clear this button's registration?</translation>
    </message>
    <message>
        <source>コピー/移動先は登録済みです</source>
        <translation>The destination is already registered.</translation>
    </message>
    <message>
        <source>移動先に空ページを設定してください</source>
        <translation>Choose an empty page as the destination.</translation>
    </message>
    <message>
        <source>Page %1 を追加してもよろしいですか？</source>
        <translation>Add page %1?</translation>
    </message>
    <message>
        <source>Page %1 に登録済ボタンがありますが削除しますか？</source>
        <translation>Page %1 has registered buttons. Delete it anyway?</translation>
    </message>
    <message>
        <source>Page %1 は登録ボタンはありません。削除しますか？</source>
        <translation>Page %1 has no registered buttons. Delete it?</translation>
    </message>
    <message>
        <source>全ページ数は %1 です。%2 ページ目を表示しますか？</source>
        <translation>There are %1 pages. Show page %2?</translation>
    </message>
    <message>
        <source>分単位で入力してください。</source>
        <translation>Enter the delay in minutes.</translation>
    </message>
    <message>
        <source>ｱﾗｰﾑ時刻設定</source>
        <translation>Set alarm</translation>
    </message>
    <message>
        <source>時刻の指定が正しくありません。</source>
        <translation>The time is not valid.</translation>
    </message>
    <message>
        <source>リソースメーターがインストールされていません</source>
        <translation>No resource meter installed</translation>
    </message>
    <message>
        <source>VESKA NOVLA アラーム</source>
        <translation>VESKA NOVLA Alarm</translation>
    </message>
    <message>
        <source>アラーム</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>時間です！</source>
        <translation>Time is up!</translation>
    </message>
    <message>
        <source>CPU使用率 %1%</source>
        <translation>CPU %1%</translation>
    </message>
    <message>
        <source>Windowsのシャットダウン(Q)</source>
        <translation>Shut &amp;down the computer</translation>
    </message>
    <message>
        <source>「最近使ったファイル」のリスト情報を削除しますか？</source>
        <translation>Clear the list of recently used files?</translation>
    </message>
    <message>
        <source>ごみ箱の中のすべてのファイルを完全に削除しますか？</source>
        <translation>Delete every file in the trash for good?</translation>
    </message>
    <message>
        <source>ごみ箱を空にしています...</source>
        <translation>Emptying the trash...</translation>
    </message>
    <message>
        <source>ごみ箱を空にしています... %1</source>
        <translation>Emptying the trash... %1</translation>
    </message>
    <message>
        <source>コンピュータの電源を切りますか？</source>
        <translation>Power off the computer?</translation>
    </message>
    <message>
        <source>フォルダが見つかりません。</source>
        <translation>Folder not found.</translation>
    </message>
    <message>
        <source>起動するプログラムがありません。</source>
        <translation>There is no program to start.</translation>
    </message>
    <message>
        <source>システムのバスに接続できないため、電源を切れませんでした。</source>
        <translation>Could not power off: the system bus is not reachable.</translation>
    </message>
    <message>
        <source>物理ﾒﾓﾘ 総%1Mb 空%2Mb 使用率%3%</source>
        <translation>Physical memory: %1 MB total, %2 MB free, %3% in use</translation>
    </message>
    <message>
        <source>仮想ﾒﾓﾘ 総%1Mb 空き%2Mb 使用率%3%</source>
        <translation>Virtual memory: %1 MB total, %2 MB free, %3% in use</translation>
    </message>
    <message>
        <source>ﾄﾞﾗｲﾌﾞ%1 空%2MB 総%3MB %4%使用</source>
        <translation>Drive %1: %2 MB free of %3 MB, %4% in use</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>火</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>水</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>木</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>金</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>土</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>%1: 未登録</source>
        <translation>%1: Not registered</translation>
    </message>
    <message>
        <source>ReadMe(&amp;R)</source>
        <translation>&amp;ReadMe</translation>
    </message>
    <message>
        <source>IME(&amp;I)</source>
        <translation>&amp;IME</translation>
    </message>
    <message>
        <source>ALL(&amp;A)</source>
        <translation>&amp;ALL</translation>
    </message>
    <message>
        <source>OK(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>アイコン番号 %1</source>
        <translation>Icon number %1</translation>
    </message>
    <message>
        <source>ボタン %1 の「登録するパス」に改行が含まれているため保存できません。改行を取り除いてください。</source>
        <translation>The &quot;Path to register&quot; of button %1 contains a line break and cannot be saved. Remove the line break.</translation>
    </message>
    <message>
        <source>ボタン %1 の「登録するパス」が長すぎるため保存できません（%2バイトまで）。</source>
        <translation>The &quot;Path to register&quot; of button %1 is too long to be saved (%2 bytes at most).</translation>
    </message>
    <message>
        <source>ボタン %1 の「オンマウスで表示するテキスト」が長すぎるため保存できません（%2バイトまで）。</source>
        <translation>The &quot;Tooltip text&quot; of button %1 is too long to be saved (%2 bytes at most).</translation>
    </message>
    <message>
        <source>ページ %1 の「ページタイトル」が長すぎるため保存できません（%2バイトまで）。</source>
        <translation>The title of page %1 is too long to be saved (%2 bytes at most).</translation>
    </message>
    <message>
        <source>ページ %1 のボタン %2 の「登録するパス」が長すぎるため保存できません（%3バイトまで）。</source>
        <translation>The &quot;Path to register&quot; of button %2 on page %1 is too long to be saved (%3 bytes at most).</translation>
    </message>
    <message>
        <source>ページ %1 のボタン %2 の「オンマウスで表示するテキスト」が長すぎるため保存できません（%3バイトまで）。</source>
        <translation>The &quot;Tooltip text&quot; of button %2 on page %1 is too long to be saved (%3 bytes at most).</translation>
    </message>
    <message>
        <source>保存するとファイルが UTF-8 に切り替わり、ページ %1 のボタン %2 の「登録するパス」が長すぎて読み返せなくなるため保存できません（%3バイトまで）。</source>
        <translation>Not saved: the file would switch to UTF-8, and the &quot;Path to register&quot; of button %2 on page %1 would become too long to read back (%3 bytes at most).</translation>
    </message>
    <message>
        <source>保存するとファイルが UTF-8 に切り替わり、ページ %1 のボタン %2 の「オンマウスで表示するテキスト」が長すぎて読み返せなくなるため保存できません（%3バイトまで）。</source>
        <translation>Not saved: the file would switch to UTF-8, and the &quot;Tooltip text&quot; of button %2 on page %1 would become too long to read back (%3 bytes at most).</translation>
    </message>
    <message>
        <source>保存するとファイルが UTF-8 に切り替わり、ページ %1 のボタン %2 の「アイコンファイルのパス」が長すぎて読み返せなくなるため保存できません（%3バイトまで）。</source>
        <translation>Not saved: the file would switch to UTF-8, and the &quot;Icon file path&quot; of button %2 on page %1 would become too long to read back (%3 bytes at most).</translation>
    </message>
    <message>
        <source>保存するとファイルが UTF-8 に切り替わり、ページ %1 の「ページタイトル」が長すぎて読み返せなくなるため保存できません（%2バイトまで）。</source>
        <translation>Not saved: the file would switch to UTF-8, and the title of page %1 would become too long to read back (%2 bytes at most).</translation>
    </message>
    <message>
        <source>未登録のボタンです。右クリックの「ボタンの登録、編集」で登録するか、オプションの「ドロップしたボタンに登録する」を選んでからドロップしてください。</source>
        <translation>This button is empty. Register it with "Register or edit button" on its right-click menu, or choose "Register it on that button" in the options and drop again.</translation>
    </message>
    <message>
        <source>説明書 (readme.txt) がインストールされていません。</source>
        <translation>The guide (readme.txt) is not installed.</translation>
    </message>
    <message>
        <source>ボタンを検索(&amp;F)...</source>
        <translation>&amp;Find a button...</translation>
    </message>
    <message>
        <source>検索するボタン</source>
        <translation>Button to find</translation>
    </message>
    <message>
        <source>Enterで起動、Alt+Enterでページを表示、Escで閉じます</source>
        <translation>Enter starts it, Alt+Enter shows its page, Esc closes</translation>
    </message>
    <message>
        <source>見つかったボタン</source>
        <translation>Buttons found</translation>
    </message>
    <message>
        <source>アプリ...</source>
        <translation>Apps...</translation>
    </message>
    <message>
        <source>インストールされたアプリから選ぶ</source>
        <translation>Choose from the installed applications</translation>
    </message>
    <message>
        <source>アプリから登録(&amp;A)...</source>
        <translation>Register from &amp;apps...</translation>
    </message>
    <message>
        <source>アプリを選ぶ</source>
        <translation>Choose an application</translation>
    </message>
    <message>
        <source>アプリの絞り込み</source>
        <translation>Filter applications</translation>
    </message>
    <message>
        <source>名前の一部を入力</source>
        <translation>Type part of a name</translation>
    </message>
    <message>
        <source>インストールされたアプリ</source>
        <translation>Installed applications</translation>
    </message>
    <message>
        <source>アクセスする権限がありません</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>読み取り専用のファイルシステムです</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>ディスクの空き容量が足りません</source>
        <translation>not enough free disk space</translation>
    </message>
    <message>
        <source>ディスクの使用量の上限に達しました</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>ファイルまたはフォルダがありません</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>フォルダではありません</source>
        <translation>not a folder</translation>
    </message>
    <message>
        <source>フォルダです</source>
        <translation>is a folder</translation>
    </message>
    <message>
        <source>このファイルシステムでは使えない操作です</source>
        <translation>not supported on this file system</translation>
    </message>
    <message>
        <source>使用中です</source>
        <translation>in use</translation>
    </message>
    <message>
        <source>シンボリックリンクです（安全のためたどりません）</source>
        <translation>a symbolic link (not followed, for safety)</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>名前が長すぎます</source>
        <translation>name too long</translation>
    </message>
    <message>
        <source>ディスクの読み書きでエラーが起きました</source>
        <translation>disk input/output error</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>フォルダを作成できません</source>
        <translation>cannot create the folder</translation>
    </message>
    <message>
        <source>フォルダを開けません</source>
        <translation>cannot open the folder</translation>
    </message>
    <message>
        <source>保存できません</source>
        <translation>cannot save</translation>
    </message>
    <message>
        <source>書き込みが禁止されています</source>
        <translation>writing is not permitted</translation>
    </message>
    <message>
        <source>一時ファイルを作成できません</source>
        <translation>cannot create a temporary file</translation>
    </message>
    <message>
        <source>権限を設定できません</source>
        <translation>cannot set the permissions</translation>
    </message>
    <message>
        <source>書き込めません</source>
        <translation>cannot write</translation>
    </message>
    <message>
        <source>ディスクに書き出せません</source>
        <translation>cannot flush to disk</translation>
    </message>
    <message>
        <source>書き込んだファイルを確認できません</source>
        <translation>cannot check the written file</translation>
    </message>
    <message>
        <source>置き換えられません</source>
        <translation>cannot replace the file</translation>
    </message>
    <message>
        <source>取り込みを中止しました。プロファイルは変更していません: %1</source>
        <translation>Import cancelled. The profile was not changed: %1</translation>
    </message>
    <message>
        <source>バックアップを「%1」に作成できないため、変更を中止しました（%2: %3）。</source>
        <translation>The change was cancelled: no backup could be made in &quot;%1&quot; (%2: %3).</translation>
    </message>
    <message>
        <source>「%1」はバックアップとして使えません（%2）。</source>
        <translation>&quot;%1&quot; cannot be used as a backup (%2).</translation>
    </message>
    <message>
        <source>バックアップフォルダ「backup」の中のバックアップの名前ではありません</source>
        <translation>not the name of a backup in the backup folder &quot;backup&quot;</translation>
    </message>
    <message>
        <source>フォルダを開けません: %1</source>
        <translation>cannot open the folder: %1</translation>
    </message>
    <message>
        <source>「%1」に保存できませんでした（%2: %3）。</source>
        <translation>Could not save to &quot;%1&quot; (%2: %3).</translation>
    </message>
    <message>
        <source>「%1」を読み込めないため、上書きせずに保存を中止しました（%2）。</source>
        <translation>&quot;%1&quot; could not be read, so it was not overwritten and nothing was saved (%2).</translation>
    </message>
    <message>
        <source>「%1」は他のユーザーが作ったシンボリックリンクのため、たどって保存することはしません。</source>
        <translation>&quot;%1&quot; is a symbolic link made by another user; it is not followed to save.</translation>
    </message>
    <message>
        <source>文字コードが正しくない文字列は保存できません。</source>
        <translation>Text with an invalid character encoding cannot be saved.</translation>
    </message>
    <message>
        <source>セクション名「%1」は空であるか、改行または「]」を含むため保存できません。</source>
        <translation>The section name &quot;%1&quot; is empty or contains a line break or &quot;]&quot;, and cannot be saved.</translation>
    </message>
    <message>
        <source>キー名「%1」は空であるか、改行・「=」を含むか「[」で始まるため保存できません。</source>
        <translation>The key name &quot;%1&quot; is empty, contains a line break or &quot;=&quot;, or starts with &quot;[&quot;, and cannot be saved.</translation>
    </message>
    <message>
        <source>改行を含む値は保存できません（キー「%1」）。</source>
        <translation>A value with a line break cannot be saved (key &quot;%1&quot;).</translation>
    </message>
    <message>
        <source>「%1」に読めない文字があるため、内容を失わないよう保存を中止しました。</source>
        <translation>&quot;%1&quot; holds characters that cannot be read: nothing was saved, so that its content is not lost.</translation>
    </message>
    <message>
        <source>「%1」には Shift_JIS として正しくない部分があり、UTF-8 に切り替えられないため保存できません。</source>
        <translation>&quot;%1&quot; holds bytes that are not valid Shift_JIS and cannot be switched to UTF-8, so nothing was saved.</translation>
    </message>
    <message>
        <source>値が長すぎるため保存できません（[%1] のキー「%2」、%3バイトまで）。</source>
        <translation>The value is too long to be saved (key &quot;%2&quot; in [%1], %3 bytes at most).</translation>
    </message>
    <message>
        <source>「%1」は通常のファイルではないため、保存できません。</source>
        <translation>&quot;%1&quot; is not a regular file and cannot be saved.</translation>
    </message>
    <message>
        <source>「%1」は他のプログラムが書き込みのためにロックしたまま進まないため、保存できませんでした。</source>
        <translation>&quot;%1&quot; could not be saved: another program keeps it locked for writing.</translation>
    </message>
    <message>
        <source>「%1」に保存できませんでした（ロックファイル「%2」が通常のファイルではありません）。</source>
        <translation>Could not save to &quot;%1&quot; (the lock file &quot;%2&quot; is not a regular file).</translation>
    </message>
    <message>
        <source>「%1」に保存できませんでした（ロックファイル「%2」を作成または開く権限がありません）。</source>
        <translation>Could not save to &quot;%1&quot; (no permission to create or open the lock file &quot;%2&quot;).</translation>
    </message>
    <message>
        <source>「%1」に保存できませんでした（ロックファイル「%2」を使えません: %3）。</source>
        <translation>Could not save to &quot;%1&quot; (cannot use the lock file &quot;%2&quot;: %3).</translation>
    </message>
    <message>
        <source>保存するとファイルが UTF-8 に切り替わり、[%1] のキー「%2」の値が長すぎて読み返せなくなるため保存できません（%3バイトまで）。</source>
        <translation>Not saved: the file would switch to UTF-8, and the value of key &quot;%2&quot; in [%1] would become too long to read back (%3 bytes at most).</translation>
    </message>
    <message>
        <source>「%1」は他のプログラムが書き換えたため、元に戻せませんでした。</source>
        <translation>&quot;%1&quot; could not be put back: another program has changed it.</translation>
    </message>
    <message>
        <source>「%1」を元に戻せませんでした（%2）。</source>
        <translation>&quot;%1&quot; could not be put back (%2).</translation>
    </message>
    <message>
        <source>ページ %1 のボタン %2 の「登録するパス」に改行が含まれているため保存できません。改行を取り除いてください。</source>
        <translation>The &quot;Path to register&quot; of button %2 on page %1 contains a line break and cannot be saved. Remove the line break.</translation>
    </message>
    <message>
        <source>ボタン %1 の「オンマウスで表示するテキスト」に改行が含まれているため保存できません。改行を取り除いてください。</source>
        <translation>The &quot;Tooltip text&quot; of button %1 contains a line break and cannot be saved. Remove the line break.</translation>
    </message>
    <message>
        <source>ページ %1 のボタン %2 の「オンマウスで表示するテキスト」に改行が含まれているため保存できません。改行を取り除いてください。</source>
        <translation>The &quot;Tooltip text&quot; of button %2 on page %1 contains a line break and cannot be saved. Remove the line break.</translation>
    </message>
    <message>
        <source>ボタン %1 の「アイコンファイルのパス」に改行が含まれているため保存できません。改行を取り除いてください。</source>
        <translation>The &quot;Icon file path&quot; of button %1 contains a line break and cannot be saved. Remove the line break.</translation>
    </message>
    <message>
        <source>ページ %1 のボタン %2 の「アイコンファイルのパス」に改行が含まれているため保存できません。改行を取り除いてください。</source>
        <translation>The &quot;Icon file path&quot; of button %2 on page %1 contains a line break and cannot be saved. Remove the line break.</translation>
    </message>
    <message>
        <source>ボタン %1 の「アイコンファイルのパス」が長すぎるため保存できません（%2バイトまで）。</source>
        <translation>The &quot;Icon file path&quot; of button %1 is too long to be saved (%2 bytes at most).</translation>
    </message>
    <message>
        <source>ページ %1 のボタン %2 の「アイコンファイルのパス」が長すぎるため保存できません（%3バイトまで）。</source>
        <translation>The &quot;Icon file path&quot; of button %2 on page %1 is too long to be saved (%3 bytes at most).</translation>
    </message>
    <message>
        <source>「ページタイトル」に改行が含まれているため保存できません。改行を取り除いてください。</source>
        <translation>The page title contains a line break and cannot be saved. Remove the line break.</translation>
    </message>
    <message>
        <source>ページ %1 の「ページタイトル」に改行が含まれているため保存できません。改行を取り除いてください。</source>
        <translation>The title of page %1 contains a line break and cannot be saved. Remove the line break.</translation>
    </message>
    <message>
        <source>「ページタイトル」が長すぎるため保存できません（%1バイトまで）。</source>
        <translation>The page title is too long to be saved (%1 bytes at most).</translation>
    </message>
    <message>
        <source>ドライブ名だけで、ファイルやフォルダの名前がありません。</source>
        <translation>Only a drive is given, without a file or folder name.</translation>
    </message>
    <message>
        <source>ドライブ名の後に「\」がなく、どのフォルダから数えるのかわかりません。</source>
        <translation>There is no &quot;\&quot; after the drive letter, so it is unclear which folder the path starts from.</translation>
    </message>
    <message>
        <source>「..」がドライブの一番上のフォルダより上を指しています。</source>
        <translation>&quot;..&quot; points above the top folder of the drive.</translation>
    </message>
    <message>
        <source>このドライブに当たるフォルダがありません（Vnovla.ini の [Drives]、Wine のドライブ、マウントされた Windows のディスクのどれにもありません）。</source>
        <translation>No folder stands for this drive (neither [Drives] in Vnovla.ini, nor a Wine drive, nor a mounted Windows disk).</translation>
    </message>
    <message>
        <source>このドライブに当たるフォルダのどれにも、このファイルはありません。</source>
        <translation>None of the folders that stand for this drive holds this file.</translation>
    </message>
    <message>
        <source>Vnovla.ini の [Drives] で割り当てたフォルダがありません:</source>
        <translation>The folder mapped under [Drives] in Vnovla.ini does not exist:</translation>
    </message>
    <message>
        <source>Wine の環境に dosdevices フォルダも drive_c フォルダもありません:</source>
        <translation>The Wine prefix has neither a dosdevices nor a drive_c folder:</translation>
    </message>
    <message>
        <source>環境変数の置き換え先になる Wine の環境がありません:</source>
        <translation>There is no Wine prefix to take the environment variables from:</translation>
    </message>
    <message>
        <source>大文字と小文字だけが違う名前が複数あり、どれを開くか決められません:</source>
        <translation>Several names differ only in upper and lower case; which one to open cannot be decided:</translation>
    </message>
    <message>
        <source>ネットワーク上の場所を開くには、デスクトップの smb 対応（gvfs-backends パッケージ）が必要です。</source>
        <translation>Opening a network location needs the desktop's SMB support (the gvfs-backends package).</translation>
    </message>
    <message>
        <source>ネットワーク上の場所には、サーバー名と共有名の両方が必要です。</source>
        <translation>A network location needs both a server name and a share name.</translation>
    </message>
    <message>
        <source>ドライブの場所は Vnovla.ini の [Drives] に「C=/mnt/windows」のように書いて割り当てます（vnovla-profile set Vnovla.ini Drives C /mnt/windows）。</source>
        <translation>Map a drive by writing its folder under [Drives] in Vnovla.ini, as in &quot;C=/mnt/windows&quot; (vnovla-profile set Vnovla.ini Drives C /mnt/windows).</translation>
    </message>
    <message>
        <source>ファイルがありません。</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>ショートカットとしては大きすぎます。</source>
        <translation>The file is too large for a shortcut.</translation>
    </message>
    <message>
        <source>Windows のショートカットの形式ではないか、壊れています。</source>
        <translation>The file is not a Windows shortcut, or it is damaged.</translation>
    </message>
    <message>
        <source>ショートカットを読む機能が読み込まれていません。</source>
        <translation>The part that reads shortcuts is not loaded.</translation>
    </message>
    <message>
        <source>ファイルを読めません。</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>Windows のプログラムを起動するには Wine が必要です。
Wine をインストールしてください（Debian では sudo apt install wine）。</source>
        <translation>Starting Windows programs needs Wine.
Please install Wine (on Debian: sudo apt install wine).</translation>
    </message>
    <message>
        <source>デスクトップのショートカット設定で「vnovla --raise」を割り当てれば、キーで呼び出せます。</source>
        <translation>Assign "vnovla --raise" to a key in the desktop's shortcut settings to call the launcher with it.</translation>
    </message>
    <message>
        <source>VESKA NOVLA を呼び出す</source>
        <translation>Call VESKA NOVLA</translation>
    </message>
    <message>
        <source>デスクトップにグローバルショートカットのポータルがないため、ホットキーを登録できません（%1）。%2</source>
        <translation>The desktop has no global shortcuts portal, so the hot-key cannot be registered (%1). %2</translation>
    </message>
    <message>
        <source>デスクトップのグローバルショートカットのポータルが古い版（%1）のため、ホットキーを登録できません。%2</source>
        <translation>The desktop's global shortcuts portal is too old (version %1), so the hot-key cannot be registered. %2</translation>
    </message>
    <message>
        <source>ホットキーの登録はデスクトップで取り消されました。%1</source>
        <translation>The desktop cancelled the hot-key's registration. %1</translation>
    </message>
    <message>
        <source>デスクトップがホットキーの登録を断りました（応答 %1）。%2</source>
        <translation>The desktop refused to register the hot-key (response %1). %2</translation>
    </message>
    <message>
        <source>デスクトップのポータルがホットキーのセッションを返しませんでした。%1</source>
        <translation>The desktop portal returned no session for the hot-key. %1</translation>
    </message>
    <message>
        <source>デスクトップがホットキーを割り当てませんでした。%1</source>
        <translation>The desktop assigned no key to the hot-key. %1</translation>
    </message>
    <message>
        <source>デスクトップのポータルにホットキーを登録できません（%1）。%2</source>
        <translation>Cannot register the hot-key with the desktop portal (%1). %2</translation>
    </message>
    <message>
        <source>ホットキー %1 を登録できません（デスクトップの他のショートカットが使っています）。オプションで別のキーを選んでください。</source>
        <translation>Cannot register the hot-key %1 (another shortcut of the desktop uses it). Please choose another key in the options.</translation>
    </message>
    <message>
        <source>デスクトップのショートカットの設定にホットキーを登録できません（%1）。%2</source>
        <translation>Cannot register the hot-key in the desktop's shortcut settings (%1). %2</translation>
    </message>
    <message>
        <source>%1 がシンボリックリンクです</source>
        <translation>%1 is a symbolic link</translation>
    </message>
    <message>
        <source>%1 が通常のファイルではありません</source>
        <translation>%1 is not a regular file</translation>
    </message>
    <message>
        <source>要求を受け付けるソケット %1 を作れません（%2）。</source>
        <translation>Cannot create the socket %1 that takes requests (%2).</translation>
    </message>
    <message>
        <source>二重起動を防ぐロックファイルを使えません（%1）。</source>
        <translation>Cannot use the lock file that keeps a second copy from starting (%1).</translation>
    </message>
    <message>
        <source>起動中の vnovla が応答しません。</source>
        <translation>The running vnovla does not answer.</translation>
    </message>
    <message>
        <source>次のショートカットの先がまたショートカットで、たどりきれません（%1段まで）。
%2</source>
        <translation>This shortcut leads to shortcut after shortcut and cannot be followed (%1 steps at most):
%2</translation>
    </message>
    <message>
        <source>次のショートカットを読めません。
%1
%2</source>
        <translation>This shortcut cannot be read:
%1
%2</translation>
    </message>
    <message>
        <source>次のショートカットには開く先が書かれていません。
%1</source>
        <translation>This shortcut names nothing to open:
%1</translation>
    </message>
    <message>
        <source>フォルダを開けませんでした。
%1: %2</source>
        <translation>Could not open the folder.
%1: %2</translation>
    </message>
    <message>
        <source>フォルダを開けませんでした。
%1</source>
        <translation>Could not open the folder.
%1</translation>
    </message>
    <message>
        <source>最近使ったファイルのリストを削除できませんでした。
%1: %2</source>
        <translation>Could not clear the list of recent files.
%1: %2</translation>
    </message>
    <message>
        <source>%1: vnovla_desktop_module がありません</source>
        <translation>%1: vnovla_desktop_module is missing</translation>
    </message>
    <message>
        <source>デスクトップ機能のモジュール %1 を読み込めないため、項目の起動、アイコンの表示、システムのコマンドが使えません。インストールし直してください。%2</source>
        <translation>The desktop module %1 cannot be loaded, so items cannot be started, icons are not shown and the system commands do not work. Please reinstall the launcher.%2</translation>
    </message>
    <message>
        <source>%1 を起動できませんでした。</source>
        <translation>Could not start %1.</translation>
    </message>
    <message>
        <source>ごみ箱の %1 個の項目を削除できませんでした。%2</source>
        <translation>Could not delete %1 items in the trash.%2</translation>
    </message>
    <message>
        <source>電源を切れませんでした。
%1</source>
        <translation>Could not power off.
%1</translation>
    </message>
    <message>
        <source>(実行時フォルダがありません)</source>
        <translation>(no runtime folder)</translation>
    </message>
    <message>
        <source>実行時フォルダのロックファイル %1 を作れないため、--raise と --page の要求を受け付けません。</source>
        <translation>Cannot create the lock file %1 in the runtime folder, so --raise and --page requests are not taken.</translation>
    </message>
    <message>
        <source>二重起動を防ぐロックファイル %1 を作れないため、確認せずに起動します。</source>
        <translation>Cannot create the lock file %1 that keeps a second copy from starting, so the launcher starts without checking.</translation>
    </message>
    <message>
        <source>次の項目を開けません。
%1
%2</source>
        <translation>This item cannot be opened:
%1
%2</translation>
    </message>
    <message>
        <source>(文書)</source>
        <translation>(document)</translation>
    </message>
    <message>
        <source>ページ番号は 0 から %1 までの整数です</source>
        <translation>a page number is a whole number from 0 to %1</translation>
    </message>
    <message>
        <source>途中で終わっています</source>
        <translation>it ends too early</translation>
    </message>
    <message>
        <source>%1 行目の %2 バイト目に誤りがあります</source>
        <translation>error at byte %2 of line %1</translation>
    </message>
    <message>
        <source>大きすぎます（%1 MiB まで）</source>
        <translation>too large (%1 MiB at most)</translation>
    </message>
    <message>
        <source>JSON として読めません（%1）</source>
        <translation>cannot be read as JSON (%1)</translation>
    </message>
    <message>
        <source>JSON として読めません（扱えない値があります）</source>
        <translation>cannot be read as JSON (it holds a value that cannot be handled)</translation>
    </message>
    <message>
        <source>オブジェクトではありません</source>
        <translation>not an object</translation>
    </message>
    <message>
        <source>対応している版は 1 だけです</source>
        <translation>only version 1 is supported</translation>
    </message>
    <message>
        <source>ページの配列がありません</source>
        <translation>there is no array of pages</translation>
    </message>
    <message>
        <source>highestPage（%1）より後のページです</source>
        <translation>a page after highestPage (%1)</translation>
    </message>
    <message>
        <source>知らない項目です</source>
        <translation>unknown entry</translation>
    </message>
    <message>
        <source>文字列ではありません</source>
        <translation>not a string</translation>
    </message>
    <message>
        <source>改行または NUL 文字が含まれています</source>
        <translation>holds a line break or a NUL character</translation>
    </message>
    <message>
        <source>長すぎます（%1バイトまで）</source>
        <translation>too long (%1 bytes at most)</translation>
    </message>
    <message>
        <source>ページ %1 が二度あります</source>
        <translation>page %1 is given twice</translation>
    </message>
    <message>
        <source>配列ではありません</source>
        <translation>not an array</translation>
    </message>
    <message>
        <source>ボタン番号は 0 から 9 までの整数です</source>
        <translation>a button number is a whole number from 0 to 9</translation>
    </message>
    <message>
        <source>ボタン %1 が二度あります</source>
        <translation>button %1 is given twice</translation>
    </message>
    <message>
        <source>アイコン番号は 0 以上の整数です</source>
        <translation>an icon number is a whole number from 0 up</translation>
    </message>
    <message>
        <source>入れ子が深すぎます</source>
        <translation>nested too deeply</translation>
    </message>
    <message>
        <source>キー「%1」が二度あります</source>
        <translation>the key "%1" is given twice</translation>
    </message>
    <message>
        <source>「%1」はホットキーとして読めません。Ctrl、Alt、Super のどれかと1つのキーを「+」でつないでください（例: Ctrl+Alt+Space）。</source>
        <translation>"%1" cannot be read as a hot-key. Join Ctrl, Alt or Super and one key with "+" (e.g. Ctrl+Alt+Space).</translation>
    </message>
</context>
</TS>
