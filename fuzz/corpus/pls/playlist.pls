[playlist]
File1=C:\a.mp3
Title1=A
file2=/b.ogg
FILE3=http://x/y
filename
NumberOfEntries= 3 
CashedInfo=1
Version=2
