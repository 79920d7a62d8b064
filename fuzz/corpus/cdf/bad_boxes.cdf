[FORM]
Path=Libr\FORM\A3FORM.dwg
Title=1,2,3
Scale=nan,0,1,1
Date=inf,1,2,3
DwgNo="1,2,3,4"
