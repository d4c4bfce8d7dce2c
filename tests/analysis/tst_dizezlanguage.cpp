// The engine's guess of a text's language.

#include "analysis.h"

#include <QtTest>

using namespace vaj::dizez;

// Checks the language guesser against labelled sample texts, and checks that building a guesser
// leaves no file in the temporary folder it is pointed at.
class tst_DizezLanguage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Supplies the rows for language(). QtTest pairs the two by the _data suffix and runs
    // language() once for each row added here.
    void language_data();
    // Runs once per row of language_data(). A failing row is reported under its row name, so each
    // name says what the row is meant to prove.
    void language();
    // Has no _data companion, so it runs once. It watches only the folder that TMPDIR names while
    // a guesser is being built.
    void languageGuesserWritesNoFile();
};

// Each row is a text and the code the guesser must return for it. Rows that expect "und" are texts
// where the guesser must decline to name a language rather than offer its nearest match.
void tst_DizezLanguage::language_data()
{
    // The column names and types must match the QFETCH calls in language(). A fetch with a
    // different type or name aborts the test at run time instead of failing a row.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    // The first three rows are long, plain sentences in widely written languages. They are the
    // easiest case the harder rows below build on.
    QTest::newRow("english")
        << "Thank you for your order. The goods will be delivered to your address next week."
        << "eng";
    QTest::newRow("german") << "Vielen Dank für Ihre Bestellung. Die Ware wird Ihnen nächste Woche geliefert."
                            << "deu";
    QTest::newRow("french")
        << "Merci pour votre commande. La marchandise vous sera livrée la semaine prochaine."
        << "fra";
    // Finnish and Swedish rows like this one are long on purpose. The close-neighbour rows below
    // give the guesser several sentences to tell similar languages apart.
    QTest::newRow("finnish, not swedish")
        << "Hyvä asiakas, kiitos tilauksestasi. Toimitamme tavarat ensi viikolla osoitteeseesi. Jos "
           "sinulla on kysyttävää, ota yhteyttä asiakaspalveluumme arkipäivisin kello yhdeksästä "
           "neljään. Voit myös lähettää meille sähköpostia, niin vastaamme sinulle mahdollisimman pian. "
           "Ystävällisin terveisin, asiakaspalvelu"
        << "fin";
    // This row and the Czech row after it say nearly the same thing in nearly the same words. The
    // guesser must separate them by the spellings that differ, not by topic.
    QTest::newRow("slovak, not czech")
        << "Vážený zákazník, ďakujeme za vašu objednávku. Tovar vám doručíme budúci týždeň na vašu "
           "adresu. Ak máte otázky, obráťte sa na náš zákaznícky servis v pracovné dni od deviatej do "
           "štvrtej hodiny. S pozdravom, zákaznícky servis"
        << "slk";
    QTest::newRow("czech")
        << "Vážený zákazníku, děkujeme za vaši objednávku. Zboží vám doručíme příští týden na vaši "
           "adresu. Máte-li otázky, obraťte se na náš zákaznický servis v pracovní dny od devíti do "
           "čtyř hodin. S pozdravem, zákaznický servis"
        << "ces";
    // Hungarian sits apart from the other rows' languages, so this checks that the guesser covers
    // more than the languages it meets most often.
    QTest::newRow("a language beyond the common ones")
        << "Tisztelt Ügyfelünk! Köszönjük megrendelését. Az árut a jövő héten szállítjuk az Ön címére. "
           "Ha kérdése van, forduljon ügyfélszolgálatunkhoz hétköznap kilenc és négy óra között. "
           "Levelet is küldhet nekünk, és a lehető leghamarabb válaszolunk. "
           "Üdvözlettel: az ügyfélszolgálat"
        << "hun";
    // This row and the Bulgarian one share the Cyrillic script and much vocabulary with Russian,
    // so script alone cannot decide them.
    QTest::newRow("ukrainian, not russian")
        << "Шановні колеги, у суботу в Києві відкрилася нова міська бібліотека. У ній є читальна зала, "
           "дитячий відділ і кав'ярня. Бібліотека працює щодня, крім понеділка, з дев'ятої ранку до "
           "восьмої вечора. Запрошуємо всіх мешканців міста та гостей столиці."
        << "ukr";
    QTest::newRow("bulgarian, not russian")
        << "Уважаеми колеги, в събота в София беше открита новата градска библиотека. В нея има "
           "читалня, детски отдел и кафене. Библиотеката работи всеки ден без понеделник, от девет "
           "сутринта до осем вечерта. Каним всички жители на града и гостите на столицата."
        << "bul";
    // Galician must not fall to Spanish, whose words it shares in large part.
    QTest::newRow("galician, not spanish")
        << "Esta versión de Debian está dedicada á memoria dun compañeiro que nos deixou este ano. "
           "Durante moitos anos traballou nos paquetes de tradución e axudou a unha chea de persoas "
           "novas a dar os seus primeiros pasos no proxecto. Non o esqueceremos, e o seu traballo segue "
           "vivo en cada versión que publicamos."
        << "glg";
    QTest::newRow("croatian, not slovenian nor serbian")
        << "Poštovani korisnici, obavještavamo vas da će sustav za naplatu biti nedostupan tijekom "
           "vikenda zbog održavanja. Svi računi izdani prije toga ostaju važeći, a plaćanja koja "
           "pošaljete u tom razdoblju bit će obrađena u ponedjeljak ujutro. Hvala na razumijevanju."
        << "hrv";
    // This row and the next share their opening: the next row is exactly the first two sentences
    // of this one. The longer text yields "slv", while that prefix must yield "und". Length alone
    // therefore moves a guess from a language to none.
    QTest::newRow("slovenian, not serbian")
        << "Draga Maja, hvala za lepo pismo in za fotografije s poletja. Vreme je bilo te dni zelo lepo, "
           "zato "
           "smo šli v mesto in potem še na izlet v hribe. Prihodnji mesec pridem k vam, če bo le mogoče, ker "
           "vas že dolgo nisem videla. Lep pozdrav tudi tvojim staršem in bratu, ki ga prav tako že dolgo "
           "nisem videla."
        << "slv";
    QTest::newRow("a short text in a language beyond the common ones is none of them")
        << "Draga Maja, hvala za lepo pismo in za fotografije s poletja. Vreme je bilo te dni zelo lepo, "
           "zato "
           "smo šli v mesto in potem še na izlet v hribe."
        << "und";
    // Malay and Indonesian share much of their vocabulary, so the expected "msa" rests on the word
    // choices particular to Malay.
    QTest::newRow("malay, not indonesian")
        << "Sila muat turun fail tersebut daripada pelayan kami. Jika anda tidak dapat membuka fail itu, "
           "cuba "
           "semula kerana tetapan pelayar anda mungkin menyekat muat turun. Perisian ini percuma dan boleh "
           "digunakan oleh semua pelajar semasa cuti sekolah."
        << "msa";
    // An all-capitals Portuguese text must still give "por". Letter case must not hide words the
    // guesser would know in lower case.
    QTest::newRow("a text in capitals")
        << "ESTE PROGRAMA É DISTRIBUÍDO NA EXPECTATIVA DE QUE SEJA ÚTIL, MAS SEM QUALQUER GARANTIA. O "
           "PROGRAMA SE ENCONTRA NO ESTADO EM QUE ESTÁ, E O RISCO QUANTO À SUA QUALIDADE E DESEMPENHO É "
           "SEU. CASO O PROGRAMA SE MOSTRE DEFEITUOSO, VOCÊ ASSUME O CUSTO DE TODA A MANUTENÇÃO."
        << "por";
    // Commands, options and upper-case placeholders in Latin letters are spread through the
    // Japanese text. They must not pull the guess toward English; the kana and kanji decide.
    QTest::newRow("a japanese manual page with its commands and options in latin letters")
        << "BACKUP(1)    User Commands    BACKUP(1)\n"
           "名前\n"
           "    backup - ファイルを別のディスクに保存する\n"
           "書式\n"
           "    backup [--verbose] [--dry-run] SOURCE TARGET\n"
           "説明\n"
           "    backup は SOURCE のファイルを TARGET にコピーする。 --dry-run "
           "を指定すると、何もコピーせずに一覧だけを表示する。 --verbose "
           "を指定すると、コピーしたファイルの名前を表示する。\n"
           "オプション\n"
           "    --exclude PATTERN  PATTERN に合うファイルを保存しない。\n"
           "    --help  使い方を表示して終了する。\n"
        << "jpn";
    // This traditional-script page expects "zho", the same code as the simplified-script rows
    // below. The expected code makes no distinction between the two scripts.
    QTest::newRow("a traditional chinese manual page with its commands in latin letters")
        << "BACKUP(1)    User Commands    BACKUP(1)\n"
           "名稱\n"
           "    backup - 將檔案備份到另一個磁碟\n"
           "語法\n"
           "    backup [--verbose] [--dry-run] SOURCE TARGET\n"
           "描述\n"
           "    backup 會把 SOURCE 的檔案複製到 TARGET。 指定 --dry-run 時，不複製任何檔案，只顯示清單。 "
           "指定 --verbose 時，顯示每個複製過的檔案名稱。\n"
           "選項\n"
           "    --exclude PATTERN  不備份符合 PATTERN 的檔案。\n"
           "    --help  顯示說明後結束。\n"
           "    --keep NUMBER  保留最近的 NUMBER 份備份，較舊的備份會被刪除。\n"
           "注意\n"
           "    如果 TARGET 所在的磁碟空間不足，backup "
           "會停止並顯示錯誤訊息，已經複製的檔案不會被刪除。請先確認磁碟有足夠的空間，再執行備份。\n"
        << "zho";
    // Here the headings themselves are English words, not only the commands. The Korean body must
    // still outweigh them.
    QTest::newRow("a korean manual page with english headings")
        << "BACKUP(1)    User Commands    BACKUP(1)\n"
           "NAME\n"
           "    backup - 파일을 다른 디스크에 저장한다\n"
           "SYNOPSIS\n"
           "    backup [--verbose] [--dry-run] SOURCE TARGET\n"
           "DESCRIPTION\n"
           "    backup 명령은 SOURCE 의 파일을 TARGET 으로 복사한다. --dry-run 을 지정하면 아무것도 복사하지 "
           "않고 목록만 보여준다. --verbose 를 지정하면 복사한 파일의 이름을 보여준다.\n"
           "OPTIONS\n"
           "    --exclude PATTERN  PATTERN 에 맞는 파일은 저장하지 않는다.\n"
           "    --help  도움말을 보여주고 마친다.\n"
        << "kor";
    // A short text that nonetheless expects a language. The row name puts this down to letters
    // only Serbian writes, unlike the short texts further down that expect "und".
    QTest::newRow("a short serbian text in cyrillic, by the letters only serbian writes")
        << "Наредба pstat чита датотеку и исписује њен садржај. Извештаје о грешкама пошаљите аутору."
        << "srp";
    // Along with a Galician body, this text carries personal names and foreign product names in
    // Latin letters. The everyday Galician words must decide between Galician and Spanish.
    QTest::newRow("galician by its own everyday words, not spanish")
        << "Estimado señor Castro, agradecémoslle o seu pedido. O programa backup-tool instalarase no seu "
           "servidor o vindeiro luns. Se precisa axuda con Windows Update ou Microsoft Office, pode chamar "
           "ao "
           "servizo de asistencia calquera día da semana. Tamén pode escribirnos un correo. Atentamente, "
           "Xosé "
           "Varela"
        << "glg";
    // The names, addresses and po/de, po/nl tags far outnumber the single English sentence. The
    // sentence must still decide.
    QTest::newRow("a list of names is in the language of its sentences, not of the names")
        << "The following people have kindly helped with this program:\n\n"
           "Jürgen Schäfer <js@example.de>\tpo/de\nKlaus Müller <km@example.de>\tpo/de\n"
           "Heike Großmann <hg@example.de>\tdocs\nDirk Hoffmann <dh@example.de>\tpo/de\n"
           "Wolfgang Bäcker <wb@example.de>\ttests\nPieter van den Berg <pvdb@example.nl>\tpo/nl\n"
           "Sanne Jansen <sj@example.nl>\tpo/nl\nGerrit Hendriksen <gh@example.nl>\tpo/nl\n"
           "Berthold Schmidtke <bs@example.de>\tbuild\nFriedrich Oberländer <fo@example.de>\tpo/de\n"
        << "eng";
    // The mail header is longer than the Turkish body and is full of Latin-letter field names,
    // hosts and numbers. The expected "tur" means the body, not the header, decides.
    QTest::newRow("a short turkish e-mail under a long header")
        << "Return-Path: <Ayşe Yılmaz>\n"
           "Received: from mail.example.net (mail.example.net [192.0.2.10])\n"
           "\tby mx.example.org with ESMTPS id 4F2A1\n"
           "\tfor <info@example.org>; Tue, 3 Oct 2023 09:12:44 +0200\n"
           "From: n@example.net <Ayşe Yılmaz>\n"
           "To: Info <info@example.org>\n"
           "Subject: Fatura hakkında soru\n"
           "Date: Tue, 3 Oct 2023 09:12:40 +0200\n"
           "Message-ID: <20231003091240.4711@example.net>\n"
           "MIME-Version: 1.0\n"
           "Content-Type: text/plain; charset=UTF-8\n"
           "Content-Transfer-Encoding: 8bit\n"
           "X-Mailer: Mail Client 5.2\n"
           "\n"
           "Merhaba, dün gelen fatura hakkında bir sorum var. Tutar teklifle uyuşmuyor, 120 lira fazla "
           "yazılmış. Kontrol edip yeni bir fatura gönderebilir misiniz? Şimdiden teşekkürler. Saygılarımla, "
           "Ayşe Yılmaz\n"
        << "tur";
    // Paths, options and shell commands make up much of each line. The Chinese characters between
    // them must still win.
    QTest::newRow("chinese instructions full of commands and paths, by the script of their words")
        << "安装方法：运行 ./configure --prefix=/usr/local --enable-shared --with-openssl=/opt/openssl-3.0.2 "
           "然后执行 make && make install 即可。\n"
           "配置文件位于 /etc/backup-tool/backup-tool.conf 和 "
           "~/.config/backup-tool/settings.ini，修改后请运行 systemctl restart backup-tool.service。\n"
           "如果出现错误，请查看 /var/log/backup-tool/error.log 或运行 backup-tool --verbose --debug=3 "
           "--log-file=/tmp/backup-debug.log 获取详细信息。\n"
        << "zho";
    // A semicolon table with one-word column heads and numbers. It offers too little running text
    // for a language, so "und".
    QTest::newRow("a table") << "Artikel;Menge;Preis\n4711;12;19,99\n4712;3;7,50\n4713;100;0,99\n4714;8;"
                                "120,00\n4715;1;2,50\nSumme;124;150,98"
                             << "und";
    // A single common word is too short to name a language.
    QTest::newRow("too short") << "Hallo"
                               << "und";
    // Digits carry no language at all. The expected code is "und", not an error or an empty
    // string.
    QTest::newRow("numbers only") << "12345 67890 12345 67890 12345 67890"
                                  << "und";
    // The vowel signs of the Devanagari words count as letters of those words. Enough letters then
    // remain among the dates and numbers to give "hin", while the short Hindi row near the end
    // gives "und".
    QTest::newRow("a hindi cv among dates and numbers, its vowel signs letters")
        << "बायोडाटा\n"
           "नाम: सुनीता वर्मा\n"
           "पता: 14, गांधी नगर, भोपाल 462001\n"
           "मोबाइल: 98260 41733\n"
           "जन्म तिथि: 12 मार्च 1994\n"
           "उद्देश्य: किसी अच्छी संस्था में लेखा विभाग में काम करना, जहाँ मैं अपने अनुभव से संस्था की "
           "उन्नति में योगदान दे सकूँ।\n"
           "अनुभव: 2018 से 2024 तक एक निजी कंपनी में लेखाकार के रूप में काम किया। वेतन, कर और बैंक के "
           "हिसाब की जिम्मेदारी मेरी थी।\n"
           "शिक्षा: 2016 में वाणिज्य में स्नातक, 2018 में लेखा में डिप्लोमा।\n"
           "भाषाएँ: हिंदी, अंग्रेज़ी\n"
        << "hin";
    // Each Hangul syllable weighs as the letters of a word. The few Korean lines therefore
    // outweigh the many figures and account numbers.
    QTest::newRow("a korean payslip full of figures, a syllable weighing as a word's letters")
        << "급여명세서 (2025년 3월)\n"
           "성명: 이민호   사원번호: 20417   부서: 품질관리팀\n"
           "기본급 2,850,000\n"
           "연장근로수당 312,000\n"
           "식대 200,000\n"
           "지급 합계 3,362,000\n"
           "국민연금 128,250\n"
           "건강보험 101,030\n"
           "고용보험 25,650\n"
           "소득세 96,420\n"
           "공제 합계 351,350\n"
           "실수령액 3,010,650\n"
           "입금 계좌: 한빛은행 302-0417-5521-08\n"
           "이번 달에는 야간 설비 점검 지원 수당이 포함되었습니다. 문의는 경영지원팀 급여 담당자에게 해 "
           "주십시오.\n"
        << "kor";
    // The same rule applies to Chinese ideographs. The invoice's many prices and codes must not
    // drown its Chinese words.
    QTest::newRow("a chinese invoice full of figures, an ideograph weighing as a word's letters")
        << "增值税普通发票\n"
           "发票号码：04417729   开票日期：2025年4月18日\n"
           "购买方名称：成都青山茶叶有限公司\n"
           "销售方名称：重庆新华彩印有限公司\n"
           "货物名称        数量    单价（元）   金额（元）\n"
           "茶叶包装盒印刷   3000    2.80       8400.00\n"
           "宣传册印刷       1500    3.60       5400.00\n"
           "设计费           1       1200.00    1200.00\n"
           "价税合计（大写）：壹万伍仟元整   （小写）：15000.00\n"
           "收款人：刘芳   复核：周强   开票人：赵敏\n"
        << "zho";
    // A long text in a script the guesser maps to no language must give "und", not the nearest
    // language it does know.
    QTest::newRow("a text in a script no known language writes")
        << "ప్రియమైన మిత్రులారా, మా గ్రామంలో కొత్త గ్రంథాలయం ఈ ఆదివారం ప్రారంభమవుతుంది. అందరూ రావాలని మా "
           "కోరిక. గ్రంథాలయంలో పిల్లల కోసం ప్రత్యేక విభాగం ఉంది. పెద్దల కోసం వార్తాపత్రికలు, పత్రికలు "
           "మరియు పుస్తకాలు ఉన్నాయి. ప్రతి రోజు ఉదయం తొమ్మిది గంటల నుండి సాయంత్రం ఆరు గంటల వరకు తెరిచి "
           "ఉంటుంది. సోమవారం సెలవు. సభ్యత్వం ఉచితం. మీ పేరు నమోదు చేసుకోవడానికి మీ గుర్తింపు కార్డు "
           "తీసుకురండి. మరిన్ని వివరాల కోసం గ్రామ పంచాయతీ కార్యాలయాన్ని సంప్రదించండి. ధన్యవాదాలు.\n"
        << "und";
    // This table, unlike the German ones, has many Hungarian words in its rows: place names,
    // street words and remarks. That is enough for "hun".
    QTest::newRow("a member list as a table, its many words in one language")
        << "sorszam;nev;iranyitoszam;varos;cim;telefon;belepes;tagdij_2024;megjegyzes\n"
           "1;Kovács Éva;7621;Pécs;Király utca 12.;+36 30 412 7781;2012;fizetve;vezetőségi tag\n"
           "2;Szabó Tamás;7624;Pécs;Szigeti út 40.;+36 20 318 5520;2014;fizetve;\n"
           "3;Tóth Ildikó;7400;Kaposvár;Fő utca 8.;+36 70 244 1036;2015;nem fizetett;levélben felszólítva\n"
           "4;Nagy Gábor;7630;Pécs;Pécsi út 3.;+36 30 771 2048;2016;fizetve;\n"
           "5;Horváth Anna;7100;Szekszárd;Béla király tér 1.;+36 20 995 6310;2018;részben;3000 Ft "
           "hiányzik\n"
           "6;Varga Zoltán;7632;Pécs;Diána tér 5.;+36 30 108 4492;2019;fizetve;2019-ben költözött "
           "Szegedről\n"
           "7;Kiss Réka;7700;Mohács;Szent Mihály tér 2.;+36 70 630 2215;2020;fizetve;\n"
           "8;Molnár Péter;7625;Pécs;Aidinger János út 21.;+36 20 414 8873;2021;nem fizetett;\n"
           "9;Németh Júlia;7627;Pécs;Ifjúság útja 6.;+36 30 552 9014;2023;fizetve;új tag\n"
           "10;Farkas Ádám;7300;Komló;Városház tér 4.;+36 70 287 3361;2024;fizetve;új tag, az őszi túrán "
           "jelentkezett\n"
        << "hun";
    // The German words here are few and short among the figures, so the table stays "und" like the
    // one at the start.
    QTest::newRow("a parts list as a table, its few words among the figures")
        << "Artikel;Bezeichnung;Menge;Einzelpreis;Summe\n"
           "4711;Schrauben M4 x 20;200;0,05;10,00\n"
           "4712;Muttern M4;200;0,03;6,00\n"
           "4713;Unterlegscheiben;400;0,01;4,00\n"
           "4714;Dübel 6 mm;100;0,04;4,00\n"
           "4715;Holzleim 250 g;2;3,90;7,80\n"
           "4716;Schleifpapier K120;10;0,60;6,00\n"
           "Summe;;;;37,80\n"
        << "und";
    // The German company name among the English rows must not tip the guess, since capitalised
    // names are not counted as German words.
    QTest::newRow("an english table of suppliers, their capitalised names no german")
        << "Item,Supplier,Date ordered,Amount (GBP),Department\n"
           "Desk lamps (12),Brightwell Lighting,2025-01-09,540.00,Facilities\n"
           "Standing desks (4),Oakridge Office Furniture,2025-01-22,2360.00,Facilities\n"
           "Label printer,Hartmann Bürotechnik GmbH,2025-02-05,289.90,Warehouse\n"
           "Website hosting (annual),Bluefin Web Services,2025-02-14,720.00,IT\n"
           "Team lunch,Rosemary & Sage Kitchen,2025-03-03,410.00,HR\n"
           "Fire safety training,Northern Fire Academy,2025-03-19,650.00,HR\n"
           "Water cooler rental,Clearspring Water Ltd,2025-04-01,96.00,Facilities\n"
        << "eng";
    // Each row names a person and city from a different country. No single language gathers enough
    // weight, so "und".
    QTest::newRow("a table of people of many countries names no language")
        << "id;name;city;joined;fee\n"
           "1;Anna Kowalska;Kraków;2019;120\n"
           "2;João Pereira;Porto;2020;120\n"
           "3;Mehmet Yılmaz;İzmir;2020;90\n"
           "4;Sophie Martin;Lyon;2021;120\n"
           "5;Lars Eriksson;Uppsala;2021;90\n"
           "6;Giulia Romano;Torino;2022;120\n"
           "7;Pieter de Boer;Utrecht;2022;90\n"
           "8;Katarzyna Nowak;Gdańsk;2023;120\n"
           "9;Miguel Fernández;Sevilla;2023;90\n"
           "10;Hanna Virtanen;Tampere;2024;120\n"
           "11;Dimitris Papadopoulos;Patras;2024;90\n"
           "12;Emma Schulz;Leipzig;2024;120\n"
        << "und";
    // This and the next two rows are short texts close to a neighbouring language. Each must give
    // "und" rather than be taken for that neighbour.
    QTest::newRow("a short czech text without its own letters is no slovak")
        << "Dobrý den, zboží odešleme zítra a fakturu dostanete e-mailem."
        << "und";
    QTest::newRow("a short croatian text is no slovak")
        << "Dostupan opis stupca tablice. Datoteka je oštećena ili nepotpuna, a zaglavlje slike sadrži "
           "lažne podatke."
        << "und";
    QTest::newRow("a short norwegian text is no danish")
        << "Filen er skadet eller ufullstendig. Bildet har feil i overskriften, og fargetabellen er tom."
        << "und";
    // Contrast with the Kazakh row below: writing і alone is enough for "ukr" here, but not there,
    // where ы also appears.
    QTest::newRow("a short ukrainian text writing i but none of its other letters is no russian")
        << "Товар відправимо завтра вранці, рахунок надішлемо окремим листом. Гарного дня!"
        << "ukr";
    // Belarusian shares the Cyrillic script with Russian, and this short text must still not be
    // taken for Russian.
    QTest::newRow("a short belarusian text is no russian")
        << "Вашае замова адпраўлена сёння. Рахунак прыйдзе асобным лістом, калі ласка, аплаціце яго на "
           "гэтым тыдні."
        << "bel";
    // The next three rows are short texts that still expect a language, because each is written in
    // a script the row name ties to that one language.
    QTest::newRow("a short greek text, in a script only greek writes")
        << "Απόδειξη πληρωμής. Ευχαριστούμε για την αγορά σας, καλή σας μέρα!"
        << "ell";
    QTest::newRow("a short thai text, in a script only thai writes")
        << "ใบเสร็จรับเงิน ขอบคุณที่ใช้บริการ โปรดเก็บใบเสร็จนี้ไว้"
        << "tha";
    QTest::newRow("a short arabic text, in the arabic alphabet alone and with its article")
        << "رسوم الشحن مدفوعة. شكرا لتسوقكم معنا، نتمنى لكم يوما سعيدا."
        << "ara";
    // Croatian and Serbian in Latin letters are told apart by forms such as vremena and the mje,
    // vje spellings the row name lists.
    QTest::newRow("croatian declining vrijeme as vremena, and writing mje, vje, is no serbian")
        << "Prognoza vremena za sutra: vremenski uvjeti bit će promjenjivi. Tijekom dana temperatura će "
           "rasti, a prije podne moguća je kiša na sjeveru zemlje. Vremenska prognoza osvježava se svakih "
           "sat vremena, a upozorenja o olujama odmah nakon njihova izdavanja."
        << "hrv";
    // Nynorsk and Bokmål share most words, so forms like vert, eigenskapen and omsyn must carry
    // the guess.
    QTest::newRow("nynorsk by its own everyday words, not bokmål")
        << "Vert brukt til å varsla om at tittelen på tabellen er endra. Denne eigenskapen bør brukast med "
           "omsyn. Skildring av eit objekt, formatert for tilgang gjennom hjelpeteknologi. Dei fleste "
           "programma les han likevel, og mykje av teksten vert vist i heile vindauget."
        << "nno";
    QTest::newRow("malay by the words of its software, not indonesian")
        << "Maklumat sijil tidak sah. Amaran: kekunci awam tidak dikenali oleh sistem. Ralat ini berlaku "
           "apabila tarikh pada komputer anda salah atau sijil telah tamat tempoh. Padam sijil lama dan "
           "pasang sijil yang lain, kemudian mulakan semula program untuk menyambung ke rangkaian."
        << "msa";
    // Catalan's vocabulary here leans toward Spanish. Letters Spanish never writes, such as the ç
    // in capçalera, must settle it.
    QTest::newRow("catalan by the letters spanish never writes, though its words draw to spanish")
        << "La imatge GIF conté un bloc de dades massa curt. La imatge ICO té una mida no permesa. El fitxer "
           "TIFF no conté cap imatge. La imatge XBM és truncada. La imatge PNG té una taula de colors "
           "errònia. No es pot desar la imatge JPEG en aquest format. La imatge TGA té una capçalera "
           "errònia. Cal un fitxer WEBP vàlid."
        << "cat";
    // The Latin-letter Serbian is told apart by ekavian forms such as izmenjen and obaveštavanje,
    // against the Croatian ije forms.
    QTest::newRow("serbian in latin letters by its ekavian words, not slovenian nor croatian")
        << "Koristi se za obaveštavanje da je izmenjen naslov tabele. Koristi se za obaveštavanje da je "
           "izmenjen opis kolone u tabeli. Pristupačan objekat naslova tabele, pristupačan opis reda "
           "tabele. Promena je primenjena na sve kolone; zamena zaglavlja nije dozvoljena u ovom režimu."
        << "srp";
    // ў with no ы settles Belarusian over Ukrainian even in two short sentences.
    QTest::newRow("a belarusian line writing ў but no ы is no ukrainian")
        << "Дзякуй за заказ. Тавар адправім заўтра раніцай."
        << "bel";
    // Kazakh writes both і and ы. That mix fits none of the east Slavic languages, so the text
    // gets "und" rather than one of them.
    QTest::newRow("a short kazakh text writing і and ы is none of the east slavic languages")
        << "Сәлеметсіз бе! Тапсырысыңыз үшін рахмет. Тауарды ертең жібереміз."
        << "und";
    // Persian in the Arabic script must not be reported as "ara"; being short, it gets "und".
    QTest::newRow("a short persian text is no arabic")
        << "هزینه ارسال پرداخت شده است. از خرید شما سپاسگزاریم، روز خوبی داشته باشید."
        << "und";
    // Yiddish in the Hebrew script must not be reported as "heb". The next row shows a short
    // Hebrew text that is recognised.
    QTest::newRow("a short yiddish text is no hebrew")
        << "אַ דאַנק פֿאַר דער באַשטעלונג. דער פּעקל וועט אָנקומען מאָרגן אין דער פֿרי."
        << "und";
    QTest::newRow("a short hebrew text")
        << "תודה על ההזמנה. המשלוח יגיע אליכם מחר בבוקר, והחשבונית תישלח בדואר."
        << "heb";
    // Short Devanagari text gets "und". Several languages share the script, and the short text
    // gives too little to choose among them.
    QTest::newRow("a short hindi text, devanagari being written by several languages")
        << "धन्यवाद, आपका सामान कल सुबह भेज दिया जाएगा और बिल डाक से आएगा।"
        << "und";
    // The ৰ and ৱ letters rule out Bengali, and the expected answer is "und", not a guess of
    // Assamese.
    QTest::newRow("assamese, in bengali letters but writing ৰ and ৱ, is no bengali")
        << "আমাৰ গাঁৱত এখন নতুন পুথিভঁৰাল খোলা হৈছে। ইয়াত সৰু ল'ৰা-ছোৱালীৰ বাবে এটা বেলেগ কোঠা আছে, "
           "আৰু ডাঙৰসকলৰ বাবে বাতৰি কাকত, আলোচনী আৰু কিতাপ আছে। পুথিভঁৰালটো প্ৰতিদিনে পুৱা ন বজাৰ পৰা "
           "সন্ধিয়া ছয় বজালৈকে খোলা থাকে। দেওবাৰে বন্ধ থাকিব। সদস্য হ'বলৈ কোনো মাচুল লাগিব। আপোনাৰ "
           "নাম পঞ্জীয়ন কৰিবলৈ পৰিচয় পত্ৰ লগত লৈ আহিব।"
        << "und";
}

// A fresh guesser is built for every row, so no row's result depends on one before it.
void tst_DizezLanguage::language()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    LanguageGuesser guesser;
    // Checked before guessing so that a guesser that failed to set itself up fails here. Otherwise
    // the failure would show as a confusing mismatch of codes.
    QVERIFY(guesser.isValid());
    // The result is compared as a string, so it must match the row's code exactly, including case.
    QCOMPARE(guesser.guess(text), code);
}

// The guesser's list of candidates goes to no shared temporary folder (nor anywhere on disk).
void tst_DizezLanguage::languageGuesserWritesNoFile()
{
    // The folder and anything in it are removed when temp leaves scope at the end of the test.
    QTemporaryDir temp;
    // The old value is kept so that only the guesser's construction sees the temporary folder as
    // TMPDIR.
    const QByteArray saved = qgetenv("TMPDIR");
    // QFile::encodeName turns the path into the local file-name encoding, which is what an
    // environment variable holds.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    LanguageGuesser guesser;
    // Restored before any check. A failing QVERIFY returns at once, and restoring here keeps later
    // tests from seeing TMPDIR point at a folder about to be deleted.
    qputenv("TMPDIR", saved);
    QVERIFY(guesser.isValid());
    // AllEntries with Hidden lists files, folders and dot-files alike, while NoDotAndDotDot drops
    // the . and .. entries. An empty list therefore means the guesser created nothing there at
    // all.
    QCOMPARE(
        QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// Builds a main() on a QCoreApplication, without a GUI. The moc include after it is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_DizezLanguage)
#include "tst_dizezlanguage.moc"
