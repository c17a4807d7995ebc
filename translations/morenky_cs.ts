<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>Errors</name>
    <message>
        <source>I/O error %1</source>
        <translation>Chyba vstupu/výstupu %1</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Soubor nenalezen</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Neplatný název souboru</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Příliš mnoho otevřených souborů</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Přístup k souboru odepřen</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Neplatný číselný vstup</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Soubor %1 nelze otevřít</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>Obrázek BMP není platný</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Soubor je příliš velký</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Neznámá chyba</translation>
    </message>
</context>
<context>
    <name>FallbackFolder</name>
    <message>
        <source>Uložené hry budú v priečinku %1, lebo priečinok %2 sa nedá vytvoriť.</source>
        <translation>Uložené hry budou ve složce %1, protože složku %2 nelze vytvořit.</translation>
    </message>
</context>
<context>
    <name>GameFlow</name>
    <message>
        <source>Meno</source>
        <translation>Jméno</translation>
    </message>
    <message>
        <source>Hráč 1</source>
        <translation>Hráč 1</translation>
    </message>
    <message>
        <source>Hráč 2</source>
        <translation>Hráč 2</translation>
    </message>
    <message>
        <source>Vyhral </source>
        <translation>Vyhrál </translation>
    </message>
    <message>
        <source>Súbor nie je celá uložená hra</source>
        <translation>Soubor není celá uložená hra</translation>
    </message>
    <message>
        <source>Uložiť hru</source>
        <translation>Uložit hru</translation>
    </message>
    <message>
        <source>Uložiť ako ...</source>
        <translation>Uložit jako ...</translation>
    </message>
</context>
<context>
    <name>GameReferee</name>
    <message>
        <source>Súper odkryl iné lode, než aké pred bojom rozmiestnil.</source>
        <translation>Soupeř odkryl jiné lodě, než jaké před bojem rozmístil.</translation>
    </message>
    <message>
        <source>Súperove lode neboli rozmiestnené podľa pravidiel.</source>
        <translation>Soupeřovy lodě nebyly rozmístěny podle pravidel.</translation>
    </message>
    <message>
        <source>Súper hlásil políčko %1 ako vodu, ale stála tam loď.</source>
        <translation>Soupeř hlásil políčko %1 jako vodu, ale stála tam loď.</translation>
    </message>
    <message>
        <source>Súper hlásil políčko %1 ako zásah, ale bola tam voda.</source>
        <translation>Soupeř hlásil políčko %1 jako zásah, ale byla tam voda.</translation>
    </message>
</context>
<context>
    <name>GameState</name>
    <message>
        <source>Počítač</source>
        <translation>Počítač</translation>
    </message>
</context>
<context>
    <name>NetworkGames</name>
    <message>
        <source>Pripojiť sa k hre v sieti</source>
        <translation>Připojit se ke hře v síti</translation>
    </message>
    <message>
        <source>Na adrese nikto nečaká.</source>
        <translation>Na adrese nikdo nečeká.</translation>
    </message>
    <message>
        <source>Súper sa neozval.</source>
        <translation>Soupeř se neozval.</translation>
    </message>
    <message>
        <source>Neznáma adresa.</source>
        <translation>Neznámá adresa.</translation>
    </message>
    <message>
        <source>Nesprávny kód.</source>
        <translation>Nesprávný kód.</translation>
    </message>
    <message>
        <source>Súper má inú verziu hry.</source>
        <translation>Soupeř má jinou verzi hry.</translation>
    </message>
    <message>
        <source>Hra je už obsadená.</source>
        <translation>Hra je už obsazená.</translation>
    </message>
    <message>
        <source>Súper poslal neplatnú správu.</source>
        <translation>Soupeř poslal neplatnou zprávu.</translation>
    </message>
    <message>
        <source>Morenky - Čaká sa na súpera: %1port %2, kód %3</source>
        <translation>Morenky - Čeká se na soupeře: %1port %2, kód %3</translation>
    </message>
    <message>
        <source>Hráč 1</source>
        <translation>Hráč 1</translation>
    </message>
    <message>
        <source>Meno</source>
        <translation>Jméno</translation>
    </message>
    <message>
        <source>Hru nemožno založiť: porty %1 až %2 sú obsadené.</source>
        <translation>Hru nelze založit: porty %1 až %2 jsou obsazené.</translation>
    </message>
    <message>
        <source>Hráč 2</source>
        <translation>Hráč 2</translation>
    </message>
    <message>
        <source>Adresa</source>
        <translation>Adresa</translation>
    </message>
    <message>
        <source>Kód</source>
        <translation>Kód</translation>
    </message>
</context>
<context>
    <name>PictureSets</name>
    <message>
        <source>&amp;Klasik</source>
        <translation>&amp;Klasik</translation>
    </message>
    <message>
        <source>&amp;Stará</source>
        <translation>&amp;Stará</translation>
    </message>
    <message>
        <source>St&amp;aršia</source>
        <translation>St&amp;arší</translation>
    </message>
</context>
<context>
    <name>RemoteOpponent</name>
    <message>
        <source>Súper poslal neplatnú správu.</source>
        <translation>Soupeř poslal neplatnou zprávu.</translation>
    </message>
    <message>
        <source>Súper ukončil hru.</source>
        <translation>Soupeř ukončil hru.</translation>
    </message>
    <message>
        <source>Spojenie so súperom sa prerušilo.</source>
        <translation>Spojení se soupeřem se přerušilo.</translation>
    </message>
    <message>
        <source>Morenky - Spojenie so súperom sa prerušilo, čaká sa na neho</source>
        <translation>Morenky - Spojení se soupeřem se přerušilo, čeká se na něj</translation>
    </message>
    <message>
        <source>Morenky - Čaká sa na súpera</source>
        <translation>Morenky - Čeká se na soupeře</translation>
    </message>
    <message>
        <source>Súper podvádzal. %1</source>
        <translation>Soupeř podváděl. %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>1-políčkové</source>
        <translation>1-políčková</translation>
    </message>
    <message>
        <source>Zostáva:</source>
        <translation>Zbývá:</translation>
    </message>
    <message>
        <source>2-políčkové</source>
        <translation>2-políčková</translation>
    </message>
    <message>
        <source>3-políčkové</source>
        <translation>3-políčková</translation>
    </message>
    <message>
        <source>4-políčkové</source>
        <translation>4-políčková</translation>
    </message>
    <message>
        <source>Voda</source>
        <translation>Voda</translation>
    </message>
    <message>
        <source>Hotovo</source>
        <translation>Hotovo</translation>
    </message>
    <message>
        <source>Koniec Ťahu</source>
        <translation>Konec tahu</translation>
    </message>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Program</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;Zavrieť program</source>
        <translation>&amp;Zavřít program</translation>
    </message>
    <message>
        <source>&amp;Hra</source>
        <translation>&amp;Hra</translation>
    </message>
    <message>
        <source>&amp;Nová hra</source>
        <translation>&amp;Nová hra</translation>
    </message>
    <message>
        <source>Hra s &amp;počítačom</source>
        <translation>Hra s &amp;počítačem</translation>
    </message>
    <message>
        <source>&amp;Založiť hru v sieti</source>
        <translation>&amp;Založit hru v síti</translation>
    </message>
    <message>
        <source>Pripo&amp;jiť sa k hre v sieti</source>
        <translation>Připo&amp;jit se ke hře v síti</translation>
    </message>
    <message>
        <source>&amp;Ukončiť Hru</source>
        <translation>&amp;Ukončit hru</translation>
    </message>
    <message>
        <source>N&amp;ačítať hru</source>
        <translation>N&amp;ačíst hru</translation>
    </message>
    <message>
        <source>U&amp;ložiť hru</source>
        <translation>U&amp;ložit hru</translation>
    </message>
    <message>
        <source>&amp;Grafika</source>
        <translation>&amp;Grafika</translation>
    </message>
    <message>
        <source>save(*.txt)|*.txt</source>
        <translation>uložená hra(*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Zvislo</source>
        <translation>Svisle</translation>
    </message>
    <message>
        <source>Úro&amp;veň počítača</source>
        <translation>Úr&amp;oveň počítače</translation>
    </message>
    <message>
        <source>Ľ&amp;ahký</source>
        <translation>&amp;Lehká</translation>
    </message>
    <message>
        <source>&amp;Stredný</source>
        <translation>&amp;Střední</translation>
    </message>
    <message>
        <source>Ťaž&amp;ký</source>
        <translation>&amp;Těžká</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Toto je klasická hra na lode. Na začiatku si každý</source>
        <translation>Toto je klasická hra na lodě. Na začátku si každý</translation>
    </message>
    <message>
        <source>z dvoch hráčov rozmiestni svoje lode.</source>
        <translation>ze dvou hráčů rozmístí své lodě.</translation>
    </message>
    <message>
        <source>Lode možno ukladať vodorovne alebo zvislo.</source>
        <translation>Lodě lze pokládat vodorovně nebo svisle.</translation>
    </message>
    <message>
        <source>Dve lode sa nesmú dotýkať stranami, rohmi áno.</source>
        <translation>Dvě lodě se nesmějí dotýkat stranami, rohy ano.</translation>
    </message>
    <message>
        <source>Keď sú lode rozmiestnené, začína sa hra.</source>
        <translation>Když jsou lodě rozmístěné, začíná hra.</translation>
    </message>
    <message>
        <source>Hráči sa striedajú. Kto zasiahne loď súpera, strieľa</source>
        <translation>Hráči se střídají. Kdo zasáhne soupeřovu loď, střílí</translation>
    </message>
    <message>
        <source>ešte raz, po každom ďalšom zásahu znova a tak ďalej.</source>
        <translation>ještě jednou, po každém dalším zásahu znovu a tak dále.</translation>
    </message>
    <message>
        <source>Vyhráva ten, kto prvý zničí všetky lode súpera.</source>
        <translation>Vyhrává ten, kdo první zničí všechny soupeřovy lodě.</translation>
    </message>
    <message>
        <source>Keď hráč označí políčko, kde môže byť loď súpera,</source>
        <translation>Když hráč označí políčko, kde může být soupeřova loď,</translation>
    </message>
    <message>
        <source>ukáže sa v ňom voda, ak minul, a oheň, ak zasiahol.</source>
        <translation>ukáže se voda, pokud minul, a oheň, pokud zasáhl.</translation>
    </message>
    <message>
        <source>Po kliknutí na plochu musí hráč ešte stlačiť tlačidlo</source>
        <translation>Po kliknutí na plochu musí hráč ještě stisknout tlačítko</translation>
    </message>
    <message>
        <source>„Koniec ťahu“ a až potom pustiť súpera k počítaču.</source>
        <translation>„Konec tahu“ a teprve potom pustit soupeře k počítači.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Program: Morenky</source>
        <translation>Program: Morenky</translation>
    </message>
    <message>
        <source>Verzia: 1.0</source>
        <translation>Verze: 1.0</translation>
    </message>
    <message>
        <source>Autor : tím Morenky</source>
        <translation>Autor : tým Morenky</translation>
    </message>
    <message>
        <source>Skupina : Morenky</source>
        <translation>Skupina : Morenky</translation>
    </message>
    <message>
        <source>Dátum: 28.12.2002</source>
        <translation>Datum: 28.12.2002</translation>
    </message>
    <message>
        <source>e-mail: nie je uvedený</source>
        <translation>e-mail: neuveden</translation>
    </message>
    <message>
        <source>© 2002 Morenky</source>
        <translation>© 2002 Morenky</translation>
    </message>
    <message>
        <source>Nápoveda</source>
        <translation>Nápověda</translation>
    </message>
    <message>
        <source>Zavrieť</source>
        <translation>Zavřít</translation>
    </message>
</context>
<context>
    <name>TImage</name>
    <message>
        <source>nevystrelené</source>
        <translation>nevystřelené</translation>
    </message>
    <message>
        <source>zásah</source>
        <translation>zásah</translation>
    </message>
    <message>
        <source>vedľa</source>
        <translation>vedle</translation>
    </message>
    <message>
        <source>voda</source>
        <translation>voda</translation>
    </message>
    <message>
        <source>loď</source>
        <translation>loď</translation>
    </message>
</context>
<context>
    <name>Tplocha</name>
    <message>
        <source>Morenky - Na tahu je </source>
        <translation>Morenky - Na tahu je </translation>
    </message>
</context>
</TS>
