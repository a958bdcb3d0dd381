[playlist]
File2=/b
File1 = /a 
Artist1=x
X=y
[other]
k=v
