<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Errors</name>
    <message>
        <source>I/O error %1</source>
        <translation>I/O error %1</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Invalid filename</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>File access denied</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Invalid numeric input</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Cannot open file %1</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>Bitmap image is not valid</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>FallbackFolder</name>
    <message>
        <source>Uložené hry budú v priečinku %1, lebo priečinok %2 sa nedá vytvoriť.</source>
        <translation>Saved games will be in the folder %1, because the folder %2 cannot be created.</translation>
    </message>
</context>
<context>
    <name>GameFlow</name>
    <message>
        <source>Meno</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Hráč 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Hráč 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Vyhral </source>
        <translation>The winner is </translation>
    </message>
    <message>
        <source>Súbor nie je celá uložená hra</source>
        <translation>The file is not a whole saved game</translation>
    </message>
    <message>
        <source>Uložiť hru</source>
        <translation>Save game</translation>
    </message>
    <message>
        <source>Uložiť ako ...</source>
        <translation>Save as ...</translation>
    </message>
</context>
<context>
    <name>GameReferee</name>
    <message>
        <source>Súper odkryl iné lode, než aké pred bojom rozmiestnil.</source>
        <translation>The opponent revealed other ships than he laid out before the battle.</translation>
    </message>
    <message>
        <source>Súperove lode neboli rozmiestnené podľa pravidiel.</source>
        <translation>The opponent&apos;s ships were not laid out by the rules.</translation>
    </message>
    <message>
        <source>Súper hlásil políčko %1 ako vodu, ale stála tam loď.</source>
        <translation>The opponent reported cell %1 as water, but a ship was there.</translation>
    </message>
    <message>
        <source>Súper hlásil políčko %1 ako zásah, ale bola tam voda.</source>
        <translation>The opponent reported cell %1 as a hit, but it was water.</translation>
    </message>
</context>
<context>
    <name>GameState</name>
    <message>
        <source>Počítač</source>
        <translation>Computer</translation>
    </message>
</context>
<context>
    <name>NetworkGames</name>
    <message>
        <source>Pripojiť sa k hre v sieti</source>
        <translation>Join a network game</translation>
    </message>
    <message>
        <source>Na adrese nikto nečaká.</source>
        <translation>Nobody is waiting at that address.</translation>
    </message>
    <message>
        <source>Súper sa neozval.</source>
        <translation>The opponent did not answer.</translation>
    </message>
    <message>
        <source>Neznáma adresa.</source>
        <translation>Unknown address.</translation>
    </message>
    <message>
        <source>Nesprávny kód.</source>
        <translation>Wrong code.</translation>
    </message>
    <message>
        <source>Súper má inú verziu hry.</source>
        <translation>The opponent has another version of the game.</translation>
    </message>
    <message>
        <source>Hra je už obsadená.</source>
        <translation>The game is already taken.</translation>
    </message>
    <message>
        <source>Súper poslal neplatnú správu.</source>
        <translation>The opponent sent an invalid message.</translation>
    </message>
    <message>
        <source>Morenky - Čaká sa na súpera: %1port %2, kód %3</source>
        <translation>Morenky - Waiting for the opponent: %1port %2, code %3</translation>
    </message>
    <message>
        <source>Hráč 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Meno</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Hru nemožno založiť: porty %1 až %2 sú obsadené.</source>
        <translation>The game cannot be hosted: ports %1 to %2 are taken.</translation>
    </message>
    <message>
        <source>Hráč 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Adresa</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Kód</source>
        <translation>Code</translation>
    </message>
</context>
<context>
    <name>PictureSets</name>
    <message>
        <source>&amp;Klasik</source>
        <translation>&amp;Classic</translation>
    </message>
    <message>
        <source>&amp;Stará</source>
        <translation>&amp;Old</translation>
    </message>
    <message>
        <source>St&amp;aršia</source>
        <translation>Ol&amp;der</translation>
    </message>
</context>
<context>
    <name>RemoteOpponent</name>
    <message>
        <source>Súper poslal neplatnú správu.</source>
        <translation>The opponent sent an invalid message.</translation>
    </message>
    <message>
        <source>Súper ukončil hru.</source>
        <translation>The opponent ended the game.</translation>
    </message>
    <message>
        <source>Spojenie so súperom sa prerušilo.</source>
        <translation>The connection to the opponent was lost.</translation>
    </message>
    <message>
        <source>Morenky - Spojenie so súperom sa prerušilo, čaká sa na neho</source>
        <translation>Morenky - The connection to the opponent was lost, waiting for him</translation>
    </message>
    <message>
        <source>Morenky - Čaká sa na súpera</source>
        <translation>Morenky - Waiting for the opponent</translation>
    </message>
    <message>
        <source>Súper podvádzal. %1</source>
        <translation>The opponent cheated. %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>1-políčkové</source>
        <translation>1-cell</translation>
    </message>
    <message>
        <source>Zostáva:</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>2-políčkové</source>
        <translation>2-cell</translation>
    </message>
    <message>
        <source>3-políčkové</source>
        <translation>3-cell</translation>
    </message>
    <message>
        <source>4-políčkové</source>
        <translation>4-cell</translation>
    </message>
    <message>
        <source>Voda</source>
        <translation>Water</translation>
    </message>
    <message>
        <source>Hotovo</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Koniec Ťahu</source>
        <translation>End turn</translation>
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
        <translation>&amp;Close program</translation>
    </message>
    <message>
        <source>&amp;Hra</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>&amp;Nová hra</source>
        <translation>&amp;New game</translation>
    </message>
    <message>
        <source>Hra s &amp;počítačom</source>
        <translation>Game against the &amp;computer</translation>
    </message>
    <message>
        <source>&amp;Založiť hru v sieti</source>
        <translation>&amp;Host a network game</translation>
    </message>
    <message>
        <source>Pripo&amp;jiť sa k hre v sieti</source>
        <translation>&amp;Join a network game</translation>
    </message>
    <message>
        <source>&amp;Ukončiť Hru</source>
        <translation>&amp;End game</translation>
    </message>
    <message>
        <source>N&amp;ačítať hru</source>
        <translation>&amp;Load game</translation>
    </message>
    <message>
        <source>U&amp;ložiť hru</source>
        <translation>&amp;Save game</translation>
    </message>
    <message>
        <source>&amp;Grafika</source>
        <translation>G&amp;raphics</translation>
    </message>
    <message>
        <source>save(*.txt)|*.txt</source>
        <translation>save(*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Zvislo</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Úro&amp;veň počítača</source>
        <translation>Computer le&amp;vel</translation>
    </message>
    <message>
        <source>Ľ&amp;ahký</source>
        <translation>&amp;Easy</translation>
    </message>
    <message>
        <source>&amp;Stredný</source>
        <translation>&amp;Medium</translation>
    </message>
    <message>
        <source>Ťaž&amp;ký</source>
        <translation>&amp;Hard</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Toto je klasická hra na lode. Na začiatku si každý</source>
        <translation>This is the classic naval battle game. At the start</translation>
    </message>
    <message>
        <source>z dvoch hráčov rozmiestni svoje lode.</source>
        <translation>each of the two players lays out his ships.</translation>
    </message>
    <message>
        <source>Lode možno ukladať vodorovne alebo zvislo.</source>
        <translation>Ships may be laid horizontally or vertically.</translation>
    </message>
    <message>
        <source>Dve lode sa nesmú dotýkať stranami, rohmi áno.</source>
        <translation>Two ships may not touch at a side; at a corner they may.</translation>
    </message>
    <message>
        <source>Keď sú lode rozmiestnené, začína sa hra.</source>
        <translation>When the ships are laid out, the battle begins.</translation>
    </message>
    <message>
        <source>Hráči sa striedajú. Kto zasiahne loď súpera, strieľa</source>
        <translation>The players take turns. Whoever hits the opponent&apos;s ship</translation>
    </message>
    <message>
        <source>ešte raz, po každom ďalšom zásahu znova a tak ďalej.</source>
        <translation>fires once more, again after every further hit, and so on.</translation>
    </message>
    <message>
        <source>Vyhráva ten, kto prvý zničí všetky lode súpera.</source>
        <translation>The first to destroy all the opponent&apos;s ships wins.</translation>
    </message>
    <message>
        <source>Keď hráč označí políčko, kde môže byť loď súpera,</source>
        <translation>When a player marks a cell where a ship may be,</translation>
    </message>
    <message>
        <source>ukáže sa v ňom voda, ak minul, a oheň, ak zasiahol.</source>
        <translation>it shows water if he missed, and fire if he hit.</translation>
    </message>
    <message>
        <source>Po kliknutí na plochu musí hráč ešte stlačiť tlačidlo</source>
        <translation>After clicking the board the player must still press</translation>
    </message>
    <message>
        <source>„Koniec ťahu“ a až potom pustiť súpera k počítaču.</source>
        <translation>“End turn” and only then let the opponent sit down.</translation>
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
        <translation>Version: 1.0</translation>
    </message>
    <message>
        <source>Autor : tím Morenky</source>
        <translation>Author : the Morenky team</translation>
    </message>
    <message>
        <source>Skupina : Morenky</source>
        <translation>Group : Morenky</translation>
    </message>
    <message>
        <source>Dátum: 28.12.2002</source>
        <translation>Date: 28.12.2002</translation>
    </message>
    <message>
        <source>e-mail: nie je uvedený</source>
        <translation>e-mail: not given</translation>
    </message>
    <message>
        <source>© 2002 Morenky</source>
        <translation>© 2002 Morenky</translation>
    </message>
    <message>
        <source>Nápoveda</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Zavrieť</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TImage</name>
    <message>
        <source>nevystrelené</source>
        <translation>not fired at</translation>
    </message>
    <message>
        <source>zásah</source>
        <translation>hit</translation>
    </message>
    <message>
        <source>vedľa</source>
        <translation>miss</translation>
    </message>
    <message>
        <source>voda</source>
        <translation>water</translation>
    </message>
    <message>
        <source>loď</source>
        <translation>ship</translation>
    </message>
</context>
<context>
    <name>Tplocha</name>
    <message>
        <source>Morenky - Na tahu je </source>
        <translation>Morenky - Turn: </translation>
    </message>
</context>
</TS>
