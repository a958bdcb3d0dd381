File1=C:\a=b.mp3
File2==/c
