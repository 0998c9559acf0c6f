@echo off
rem nightly.bat: the nightly purge of one door's score list. The players
rem of Comet Rally who have not played for 21 days leave the list, and the
rem bulletins are written anew. Run it from the board's event scheduler or
rem from the Task Scheduler; the Windows zip's README.txt tells how.
rem
rem Change the lines from "setlocal" to the blank line to your board.
rem Each setting of mq38util is one "set" line, with no blank before or
rem after the "="; "setlocal" keeps them to this batch file.
setlocal
rem The door's folder, where its list is: names in the list that are not
rem full paths follow the current folder.
set DOOR=C:\BBS\DOORS\COMET
set LIST=COMET.SCR
set PROGRAM=C:\BBS\UTILS\mq38util.exe
rem Door nodes may run meanwhile: lock each file while it is written.
set MQUTIL_SHARE_MODE=1
rem Keep the list as it was before the purge, beside it as COMET.SCR.bak:
rem copied over COMET.SCR while the doors are idle, it undoes the purge
rem (player files are not kept; the board's own backups have them).
set MQUTIL_BACKUP=1
rem The word after a score in the bulletins; the list does not keep it,
rem and without this line they say "points".
set MQUTIL_UNITS=credits

cd /d "%DOOR%"
if errorlevel 1 goto nofolder
"%PROGRAM%" %LIST% /PURGE:21
if errorlevel 1 goto failed
exit /b 0

:nofolder
echo nightly purge: there is no folder %DOOR%
exit /b 76

:failed
set status=%errorlevel%
if %status%==2 echo nightly purge: a setting above or the command line is wrong
if %status%==53 echo nightly purge: there is no %LIST% in %DOOR%
if %status%==70 echo nightly purge: another node kept the list locked; try later
if %status%==9009 echo nightly purge: there is no %PROGRAM%
exit /b %status%
